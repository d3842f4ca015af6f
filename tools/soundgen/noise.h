#pragma once

#include <cstdint>

namespace soundgen {

/// Repeatable white noise (xorshift), so the same seed always makes the same sound file.
class Noise {
public:
    /// Noise from `seed` (0 is replaced by a fixed non-zero seed).
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}

    /// The next sample, uniform in -1..1.
    float Next();
    /// A uniform number in 0..1.
    float Unit();

private:
    uint32_t state;
};

}  // namespace soundgen
