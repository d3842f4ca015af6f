#pragma once

#include "engine/core/component.h"

/// Spins its object clockwise at a fixed rate on real time, so it keeps turning while the
/// game is paused.
class RotateSystem : public engine::Component {
public:
    /// Degrees per second.
    float rotationSpeed = 100.0f;

    /// Turns by -rotationSpeed × the real frame time.
    void Update() override;
};
