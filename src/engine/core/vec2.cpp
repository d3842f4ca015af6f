/*
 * Measures angles between 2D vectors and rotates them, in degrees.
 */
#include "engine/core/vec2.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;
}

float Vec2::Angle(Vec2 from, Vec2 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * RAD_TO_DEG;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    // The cross product picks the side: (1, 0) to (0, 1) gives 90, the reverse -90.
    float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vec2 Vec2::Rotate(Vec2 v, float degrees) {
    float r = degrees / RAD_TO_DEG;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
