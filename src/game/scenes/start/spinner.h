#pragma once

#include "engine/core/component.h"

/// Turns its element steadily on real time, so a busy indicator keeps moving while the game
/// waits (also when the game is paused).
class Spinner : public engine::Component {
public:
    /// Degrees per second, clockwise.
    float degreesPerSecond = 270.0f;

    void Update() override;
};
