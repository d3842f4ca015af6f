/*
 * Draws every number from one shared generator, so each draw moves the sequence on for all
 * callers.
 */
#include "engine/core/random.h"

#include <random>
#include <utility>

namespace engine {

namespace {
std::mt19937& Generator() {
    // Built on first use with a fixed seed, so runs that never call InitState start the same
    // sequence.
    static std::mt19937 generator(5489u);
    return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    std::uniform_int_distribution<int> distribution(min, max);
    return distribution(Generator());
}

float Random::Range(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    // Draw on a 2^24 grid so that both ends are reachable.
    constexpr uint32_t STEPS = 1u << 24;
    std::uniform_int_distribution<uint32_t> distribution(0, STEPS);
    float t = static_cast<float>(distribution(Generator())) / static_cast<float>(STEPS);
    // The top step returns `max` itself, since min + (max - min) may round to something else.
    return t >= 1.0f ? max : min + (max - min) * t;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
