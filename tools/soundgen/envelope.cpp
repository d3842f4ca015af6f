/*
 * Computes each curve from the time alone, with no stored state, so samples can be asked for in
 * any order.
 */
#include "envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

float Envelope::Decay(float t, float tau) {
    return t < 0.0f ? 0.0f : std::exp(-t / tau);
}

float Envelope::AttackDecay(float t, float attack, float tau) {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / attack;
    }
    return Decay(t - attack, tau);
}

float Envelope::AttackRelease(float t, float attack, float release, float length) {
    if (t < 0.0f || t > length) {
        return 0.0f;
    }
    float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    float fall = release > 0.0f ? std::min(1.0f, (length - t) / release) : 1.0f;
    // When attack and release overlap, the lower line wins and the peak stays under 1.
    return std::min(rise, fall);
}

float Envelope::Glide(float t, float duration, float from, float to) {
    float share = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    // Both ends must be non-zero and of one sign: 240 to 60 passes 120 halfway.
    return from * std::pow(to / from, share);
}

}  // namespace soundgen
