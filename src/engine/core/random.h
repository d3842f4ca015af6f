#pragma once

#include <cstdint>

namespace engine {

/// The engine's uniform random numbers. Seed it for repeatable runs; both ends of every
/// range can be drawn.
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);
    /// A whole number from min to max, both included (the ends may come in either order).
    static int Range(int min, int max);
    /// A number from min to max, both included (the ends may come in either order).
    static float Range(float min, float max);
    /// A number from 0 to 1, both included.
    static float Value();
};

}  // namespace engine
