#include "services/common/json_float.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace services {

double FloatForJson(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

std::optional<float> FloatFromJson(double value) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // Half a step above the largest float: every double below it rounds to a finite float.
    constexpr double kRoundsToMax = 0x1.ffffffp127;
    if (!std::isfinite(value) || std::fabs(value) >= kRoundsToMax) {
        return std::nullopt;
    }
    if (std::fabs(value) > static_cast<double>(kMax)) {
        return std::copysign(kMax, static_cast<float>(value > 0 ? 1 : -1));
    }
    return static_cast<float>(value);
}

}  // namespace services
