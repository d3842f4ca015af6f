/*
 * Does tween arithmetic on all four channels whatever the counts; a float combined with a Vec3
 * simply contributes 0 in its unused channels.
 */
#include "engine/tween/tween_value.h"

#include <algorithm>

namespace engine {

TweenValue TweenValue::operator+(const TweenValue& other) const {
    TweenValue sum;
    sum.count = std::max(count, other.count);
    for (size_t i = 0; i < channels.size(); ++i) {
        sum.channels[i] = channels[i] + other.channels[i];
    }
    return sum;
}

TweenValue TweenValue::Interpolate(const TweenValue& a, const TweenValue& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    // The formula can miss b through rounding: from 1e8 to 1 in floats it ends at 0.
    if (t == 1.0f) {
        return b;
    }
    TweenValue out;
    out.count = std::max(a.count, b.count);
    for (size_t i = 0; i < out.channels.size(); ++i) {
        out.channels[i] = a.channels[i] + (b.channels[i] - a.channels[i]) * t;
    }
    return out;
}

}  // namespace engine
