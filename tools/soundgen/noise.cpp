/*
 * Steps a 32-bit state once per number; Next stretches Unit's result to -1..1.
 */
#include "noise.h"

namespace soundgen {

float Noise::Unit() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

float Noise::Next() {
    return Unit() * 2.0f - 1.0f;
}

}  // namespace soundgen
