/*
 * Builds, blends, measures and composes rotations held as quaternions. Lerp and Slerp clamp t,
 * choose the sign of `b` nearer to `a` and normalise the result. RotateTowards uses Angle to turn
 * its limit in degrees into a t for Slerp.
 */
#include "engine/core/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

namespace {
Quaternion Normalize(Quaternion q) {
    float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A length this close to zero leaves no usable direction, and dividing by it would blow up.
    if (m < 1e-9f) {
        return Quaternion::Identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}
}  // namespace

Quaternion Quaternion::EulerZ(float degrees) {
    // A quaternion stores half the turn: 90 degrees gives z and w of about 0.707.
    float half = degrees * Mathf::DEG_TO_RAD * 0.5f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

float Quaternion::Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                 a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t};
    return Normalize(r);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosine = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the divisions below lose precision,
    // so the linear blend takes over.
    if (cosine > 0.9995f) {
        return Lerp(a, b, t);
    }
    float theta = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Normalize(
        {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Snapping to exactly 0 hides rounding noise and gives RotateTowards a value it can test
    // before dividing.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::RAD_TO_DEG;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quaternion::EulerZDegrees() const {
    // Only the z turn is meaningful in a flat game.
    float siny = 2.0f * (w * z + x * y);
    float cosy = 1.0f - 2.0f * (y * y + z * z);
    float degrees = std::atan2(siny, cosy) * Mathf::RAD_TO_DEG;
    // atan2 can give negative angles, so -90 becomes 270.
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

}  // namespace engine
