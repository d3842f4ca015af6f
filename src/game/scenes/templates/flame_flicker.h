#pragma once

#include "engine/core/component.h"

/// Makes the engine flame flicker while it burns: its length wavers a little every frame, on
/// game time, so a paused flight shows a still flame.
class FlameFlicker : public engine::Component {
public:
    /// Scene setting: how much the length wavers, a share of the flame's length.
    float amount = 0.18f;
    /// Scene setting: wavers per second.
    float rate = 14.0f;

    /// Remembers the flame's length.
    void Awake() override;
    /// Wavers the length.
    void Update() override;
    /// Puts the length back.
    void OnDisable() override;

private:
    float baseLength = 1.0f;
    float phase = 0.0f;
};
