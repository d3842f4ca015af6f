#pragma once

#include <array>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"

namespace engine {

/// The value a tween animates, as up to four numbers: a float, a Vec2, a Vec3 or a Color
/// (r, g, b, a). Built implicitly from any of them.
struct TweenValue {
    std::array<float, 4> channels{};  ///< the numbers; unused ones stay 0
    int count = 1;                    ///< how many channels are used, 1..4

    /// A float of 0.
    constexpr TweenValue() = default;
    /// One channel.
    constexpr TweenValue(float value)  // NOLINT(google-explicit-constructor)
        : channels{value, 0, 0, 0}, count(1) {}
    /// Two channels, x and y.
    constexpr TweenValue(Vec2 value)  // NOLINT(google-explicit-constructor)
        : channels{value.x, value.y, 0, 0}, count(2) {}
    /// Three channels, x, y and z.
    constexpr TweenValue(Vec3 value)  // NOLINT(google-explicit-constructor)
        : channels{value.x, value.y, value.z, 0}, count(3) {}
    /// Four channels, red, green, blue and alpha.
    constexpr TweenValue(Color value)  // NOLINT(google-explicit-constructor)
        : channels{value.r, value.g, value.b, value.a}, count(4) {}

    /// True when the channels and their count are equal.
    constexpr bool operator==(const TweenValue&) const = default;

    /// The first channel.
    constexpr float AsFloat() const { return channels[0]; }
    /// The first two channels.
    constexpr Vec2 AsVec2() const { return {channels[0], channels[1]}; }
    /// The first three channels.
    constexpr Vec3 AsVec3() const { return {channels[0], channels[1], channels[2]}; }
    /// The four channels as red, green, blue, alpha.
    constexpr Color AsColor() const { return {channels[0], channels[1], channels[2], channels[3]}; }

    /// Channel-wise sum (a start value plus an offset); keeps the larger channel count.
    TweenValue operator+(const TweenValue& other) const;
    /// a + (b - a) * t without clamping (eases may overshoot); exactly a at t = 0 and exactly b
    /// at t = 1.
    static TweenValue Interpolate(const TweenValue& a, const TweenValue& b, float t);
};

}  // namespace engine
