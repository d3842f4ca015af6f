#pragma once

namespace soundgen {

/// A tone generator that keeps its phase, so its frequency can glide sample by sample. Saw and
/// square are band-limited at their edges (PolyBLEP) so high notes do not alias.
class Oscillator {
public:
    /// The wave shapes.
    enum class Shape { Sine, Triangle, Saw, Square };

    /// An oscillator of `shape` starting at phase 0 (of 1).
    explicit Oscillator(Shape shape = Shape::Sine) : shape(shape) {}

    /// The next sample (-1..1) at `frequency` Hz.
    float Next(float frequency);

private:
    Shape shape;
    double phase = 0.0;
};

}  // namespace soundgen
