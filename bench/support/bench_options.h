#pragma once

/// What a dense mission holds: objects by kind and the length of the drawn route.
struct MissionSize {
    int asteroids = 120;  ///< small asteroids over the upper field
    int gates = 0;        ///< laser gates among them, each a short beam between two ends
    int routeRows = 10;   ///< rows of the route across the lower field (about 25 arrows each)
};

/// The benchmark program's own options (the rest go to Google Benchmark).
struct BenchOptions {
    bool sized = false;  ///< a size was given: only that mission is measured
    MissionSize size;    ///< the mission measured when `sized`
    int frames = 10000;  ///< measured frames of each world per benchmark
};

/// The options the program was started with.
BenchOptions& Options();
/// Registers the mission benchmarks for `options` (the table's sizes unless one is given).
void RegisterMissionBenchmarks(const BenchOptions& options);
