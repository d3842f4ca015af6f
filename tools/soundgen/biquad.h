#pragma once

namespace soundgen {

/// A two-pole filter (the audio-EQ cookbook forms) whose settings can change every sample, for
/// sweeps: low-pass for dull and muffled, band-pass for whooshes, high-pass for hiss.
class Biquad {
public:
    /// Lets through what is below `frequency` Hz; `q` above 0.7 adds a resonant peak.
    void SetLowpass(float frequency, float q = 0.707f);
    /// Lets through a band around `frequency` Hz, narrower for a larger `q`.
    void SetBandpass(float frequency, float q = 1.0f);
    /// Lets through what is above `frequency` Hz.
    void SetHighpass(float frequency, float q = 0.707f);
    /// Filters one sample.
    float Process(float x);

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

}  // namespace soundgen
