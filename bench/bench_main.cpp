// The benchmark program: the mission's own options (its size, how many frames), then Google
// Benchmark's.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/bench_options.h"

// The static object is made on the first call and shared by all callers, so what main parses into
// it is what later callers read.
BenchOptions& Options() {
    static BenchOptions options;
    return options;
}

namespace {

void PrintHelp() {
    std::printf(
        "quorvell_bench: what the engine, a mission and its start-up cost on this machine.\n"
        "\n"
        "Mission options (any size option measures that one mission instead of the table's):\n"
        "  --asteroids=N    asteroids in the level (default 120)\n"
        "  --gates=N        laser gates in the level (default 0)\n"
        "  --route-rows=N   rows of the drawn route, about 25 arrows each (default 10)\n"
        "  --frames=N       measured frames of each world (default 10000)\n"
        "\n"
        "Pin a core for steady figures: taskset -c 2 quorvell_bench ...\n"
        "Google Benchmark's own options follow (--benchmark_filter=REGEX, ...):\n\n");
}

// `text` as a whole number in [low, high], or false.
bool ParseCount(const char* text, int low, int high, int& out) {
    const char* end = text + std::strlen(text);
    int value = 0;
    auto [rest, error] = std::from_chars(text, end, value);
    // Three things are refused: text that is no number or overflows an int, leftover characters,
    // and values out of range. For "12x" the parser reads 12 and stops at the x, so rest is not
    // the end. The output is written only on success.
    if (error != std::errc() || rest != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// Sorts the arguments into two groups: the mission's flags are written into the options, and the
// others are passed to Google Benchmark. The mission benchmarks are registered after parsing
// because their number and sizes depend on the options.
int main(int argc, char** argv) {
    BenchOptions& options = Options();
    std::vector<char*> rest{argv[0]};
    struct Flag {
        const char* name;
        int* target;
        int low;
        int high;
        // Marks the flags that choose a mission size. --frames=500 alone leaves sized unset, so
        // the table's missions are still measured.
        bool sizes;
    };
    const Flag flags[] = {{"--asteroids=", &options.size.asteroids, 0, 2000, true},
                          {"--gates=", &options.size.gates, 0, 2000, true},
                          {"--route-rows=", &options.size.routeRows, 1, 40, true},
                          {"--frames=", &options.frames, 1, 10000000, false}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            // Passed on as well, so that Google Benchmark sees the help request too.
            rest.push_back(argv[i]);
            continue;
        }
        bool taken = false;
        for (const Flag& flag : flags) {
            // The names end in an equals sign, so a plain "--gates" does not match and goes to the
            // other group.
            if (arg.rfind(flag.name, 0) == 0) {
                if (!ParseCount(argv[i] + std::strlen(flag.name), flag.low, flag.high,
                                *flag.target)) {
                    std::fprintf(stderr, "%s wants a whole number from %d to %d, not \"%s\"\n",
                                 flag.name, flag.low, flag.high, argv[i] + std::strlen(flag.name));
                    return 2;
                }
                options.sized = options.sized || flag.sizes;
                taken = true;
            }
        }
        if (!taken) {
            rest.push_back(argv[i]);
        }
    }
    // Counted before the null is added, as argc leaves out the null that ends argv.
    int count = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    benchmark::Initialize(&count, rest.data());
    // Initialize removes the flags it knows and lowers the count, so what remains was understood
    // by neither side.
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) {
        return 2;
    }
    RegisterMissionBenchmarks(options);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
