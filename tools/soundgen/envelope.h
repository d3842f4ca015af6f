#pragma once

namespace soundgen {

/// Loudness and pitch curves over time, all in seconds.
class Envelope {
public:
    /// exp(-t / tau): a struck or plucked sound dying away; 0 before t = 0.
    static float Decay(float t, float tau);
    /// A linear rise over `attack`, then Decay with `tau`.
    static float AttackDecay(float t, float attack, float tau);
    /// A linear rise over `attack`, full level until `length` - `release`, a linear fall to 0
    /// at `length`; 0 outside 0..length.
    static float AttackRelease(float t, float attack, float release, float length);
    /// From `from` to `to` over `duration`, evenly in pitch (exponentially); held after.
    static float Glide(float t, float duration, float from, float to);
};

}  // namespace soundgen
