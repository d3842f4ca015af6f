/*
 * Limits, blends and wraps floats without keeping state. Repeat folds a value into a period;
 * PingPong and DeltaAngle build on that fold, and LerpAngle on DeltaAngle.
 */
#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero below.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    // Rounding down wraps negatives upwards: t = -1 with length 3 gives 2.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped 340 becomes -20, the shorter way.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

bool Mathf::Approximately(float a, float b) {
    // The fixed floor keeps the tolerance from vanishing near zero.
    float scale = std::max({1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f});
    return std::fabs(b - a) < scale;
}

}  // namespace engine
