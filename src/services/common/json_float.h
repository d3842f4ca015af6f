#pragma once

#include <optional>

namespace services {

/// A float as a double that prints as the float's shortest decimal form (0.1f is written 0.1,
/// not 0.10000000149011612); NaN and infinities, which JSON cannot hold, become 0.
double FloatForJson(float value);

/// The float that a JSON number stands for, or nothing when it lies beyond the float range.
/// A number that rounds to the largest float is that float: the shortest form of
/// 3.4028234e38f is written 3.4028235e+38, which is just above it, and reads back as it.
std::optional<float> FloatFromJson(double value);

}  // namespace services
