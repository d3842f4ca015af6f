#include "game/core/clamped_int.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr long long MIN = std::numeric_limits<int>::min();
constexpr long long MAX = std::numeric_limits<int>::max();

}  // namespace

int ClampedInt::Add(int a, long long b) {
    // b beyond the int range is clamped first, so the sum cannot leave the long long range.
    return From(static_cast<long long>(a) + std::clamp(b, 2 * MIN, 2 * MAX));
}

int ClampedInt::From(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(
        std::clamp(std::trunc(value), static_cast<double>(MIN), static_cast<double>(MAX)));
}

int ClampedInt::From(long long value) {
    return static_cast<int>(std::clamp(value, MIN, MAX));
}
