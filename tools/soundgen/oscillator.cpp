#include "oscillator.h"

#include <cmath>
#include <numbers>

#include "wave.h"

namespace soundgen {

namespace {

// The band-limiting correction of a step at phase 0, for a phase advancing by `dt` per sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::Next(float frequency) {
    const double dt = static_cast<double>(frequency) / Wave::SAMPLE_RATE;
    double value = 0.0;
    switch (shape) {
        case Shape::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase);
            break;
        case Shape::Saw:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Shape::Square:
            value = phase < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase, dt);
            value -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            break;
        case Shape::Triangle:
            // Its overtones fall off fast enough to need no band-limiting.
            value = 4.0 * std::fabs(phase - 0.5) - 1.0;
            break;
    }
    phase += dt;
    phase -= std::floor(phase);
    return static_cast<float>(value);
}

}  // namespace soundgen
