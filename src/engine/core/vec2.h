#pragma once

#include <cmath>

namespace engine {

/// A 2D vector of world or screen units.
struct Vec2 {
    float x = 0.0f;  ///< horizontal component
    float y = 0.0f;  ///< vertical component

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    /// Length of the vector.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length, cheaper when only comparing.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// The vector scaled to length 1, or zero when it is (almost) zero.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }

    /// Dot product.
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    /// Linear interpolation, t clamped to 0..1.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    /// Moves `current` towards `target` by at most `maxDistance`.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
        Vec2 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDistance || m == 0.0f) {
            return target;
        }
        return current + d / m * maxDistance;
    }
    /// Unsigned angle between two directions, in degrees (0..180).
    static float Angle(Vec2 from, Vec2 to);
    /// Signed angle from one direction to another, in degrees (-180..180), counter-clockwise
    /// positive.
    static float SignedAngle(Vec2 from, Vec2 to);
    /// The vector rotated counter-clockwise by `degrees`.
    static Vec2 Rotate(Vec2 v, float degrees);

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace engine
