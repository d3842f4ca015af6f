#pragma once

#include <numbers>

namespace engine {

/// Scalar helpers used throughout the game.
class Mathf {
public:
    static constexpr float PI = std::numbers::pi_v<float>;  ///< pi
    static constexpr float DEG_TO_RAD = PI / 180.0f;        ///< degrees to radians
    static constexpr float RAD_TO_DEG = 180.0f / PI;        ///< radians to degrees

    /// `value` limited to [min, max].
    static float Clamp(float value, float min, float max);
    /// `value` limited to [0, 1].
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    /// a + (b - a) * t without clamping.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies between a and b, clamped to [0, 1].
    static float InverseLerp(float a, float b, float value);
    /// Moves `current` towards `target` by at most `maxDelta`.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Shortest difference between two angles in degrees (-180..180].
    static float DeltaAngle(float current, float target);
    /// Interpolates angles in degrees along the shortest way round.
    static float LerpAngle(float a, float b, float t);
    /// `t` wrapped into [0, length).
    static float Repeat(float t, float length);
    /// `t` bouncing between 0 and `length`.
    static float PingPong(float t, float length);
    /// True when a and b are equal within a small tolerance.
    static bool Approximately(float a, float b);
    /// 1 for values >= 0, else -1.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace engine
