/*
 * Turns a list of floats into one number: the fallback, the single entry, or a random draw between
 * the first two. The three-argument Draw applies that rule, and the two-argument one passes it the
 * process-wide source that SetDefaultRandom replaces. The built-in source keeps one engine behind
 * a mutex, which both drawing and SeedBuiltIn lock.
 */
#include "game/data/value_list.h"

#include <cmath>
#include <mutex>
#include <random>
#include <utility>

namespace Quorvell::Data {

namespace {

struct BuiltIn {
    std::mutex mutex;
    std::mt19937 engine{0x5157u};
};

BuiltIn& Generator() {
    static BuiltIn generator;
    return generator;
}

float BuiltInRange(float first, float second) {
    const float low = first < second ? first : second;
    const float high = first < second ? second : first;
    // Equal ends, or a NaN, return here without advancing the engine. For 5 and 2, low is 2 and
    // high is 5, so a unit of 0.5 gives 3.5.
    if (!(low < high)) {
        return low;
    }
    BuiltIn& g = Generator();
    std::lock_guard lock(g.mutex);
    // Draw in [0, 1] (both ends) and scale; the ends themselves can come up.
    const double unit = static_cast<double>(g.engine() - std::mt19937::min()) /
                        static_cast<double>(std::mt19937::max() - std::mt19937::min());
    const float value = static_cast<float>(low + (static_cast<double>(high) - low) * unit);
    return value < low ? low : (value > high ? high : value);
}

RandomRange& Current() {
    static RandomRange current = BuiltInRange;
    return current;
}

}  // namespace

float ValueList::First(const std::vector<float>& list, float fallback) {
    return list.empty() ? fallback : list.front();
}

float ValueList::Draw(const std::vector<float>& list, const RandomRange& random, float fallback) {
    if (list.empty()) {
        return fallback;
    }
    if (list.size() == 1) {
        return list[0];
    }
    return random ? random(list[0], list[1]) : BuiltInRange(list[0], list[1]);
}

float ValueList::Draw(const std::vector<float>& list, float fallback) {
    return Draw(list, DefaultRandom(), fallback);
}

float ValueList::TruncateTwoDecimals(float value) {
    const float scaled = value * 100.0f;  // 32-bit float product, as the stored format asks
    return std::trunc(scaled) / 100.0f;
}

const RandomRange& ValueList::DefaultRandom() {
    return Current();
}

void ValueList::SetDefaultRandom(RandomRange random) {
    // An empty function is swapped for the built-in one, so Current() never holds an empty source.
    Current() = random ? std::move(random) : RandomRange(BuiltInRange);
}

void ValueList::SeedBuiltIn(unsigned seed) {
    BuiltIn& g = Generator();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

}  // namespace Quorvell::Data
