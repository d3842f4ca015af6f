/*
 * Turns a frequency and q into five normalised coefficients and runs samples through them one at a
 * time. The Set functions leave the stored past samples alone, so a sweep can retune between
 * Process calls without restarting the filter.
 */
#include "biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wave.h"

namespace soundgen {

namespace {

struct Angle {
    float cosine;
    float alpha;
};

Angle AngleOf(float frequency, float q) {
    // Between 10 Hz and 0.45 of the sample rate, w stays inside 0..pi, so alpha is positive and
    // na0, which Set divides by, exceeds 1.
    float nyquistSafe = std::clamp(frequency, 10.0f, 0.45f * Wave::SAMPLE_RATE);
    float w = 2.0f * std::numbers::pi_v<float> * nyquistSafe / Wave::SAMPLE_RATE;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

void Biquad::SetLowpass(float frequency, float q) {
    Angle a = AngleOf(frequency, q);
    Set((1 - a.cosine) / 2, 1 - a.cosine, (1 - a.cosine) / 2, 1 + a.alpha, -2 * a.cosine,
        1 - a.alpha);
}

void Biquad::SetBandpass(float frequency, float q) {
    Angle a = AngleOf(frequency, q);
    Set(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosine, 1 - a.alpha);
}

void Biquad::SetHighpass(float frequency, float q) {
    Angle a = AngleOf(frequency, q);
    Set((1 + a.cosine) / 2, -(1 + a.cosine), (1 + a.cosine) / 2, 1 + a.alpha, -2 * a.cosine,
        1 - a.alpha);
}

void Biquad::Set(float nb0, float nb1, float nb2, float na0, float na1, float na2) {
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
}

float Biquad::Process(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older values move first; storing x in x1 before this would lose the previous input.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

}  // namespace soundgen
