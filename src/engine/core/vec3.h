#pragma once

#include <cmath>

#include "engine/core/vec2.h"

namespace engine {

/// A 3D vector; the game is flat, so z is only a depth or a rotation axis.
struct Vec3 {
    float x = 0.0f;  ///< horizontal component
    float y = 0.0f;  ///< vertical component
    float z = 0.0f;  ///< depth component

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    /// A point of the plane at depth 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    /// The x and y components.
    constexpr Vec2 XY() const { return {x, y}; }
    /// Length of the vector.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// The vector scaled to length 1, or zero.
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    /// Component-wise product.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Distance between two points.
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    /// Linear interpolation, t clamped to 0..1.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    /// Moves `current` towards `target` by at most `maxDistance`.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
        Vec3 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDistance || m == 0.0f) {
            return target;
        }
        return current + d / m * maxDistance;
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace engine
