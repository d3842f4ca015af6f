#pragma once

#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "game/bonuses/timed_bonus.h"

namespace engine {
class SpriteRenderer;
}

/// Invisibility: sentinels do not see the ship while it runs, and the ship is drawn with the
/// invisibility material. Collisions and gate beams still destroy it.
class InvisibilityController : public TimedBonus {
public:
    /// Scene setting: how the invisible ship is drawn.
    engine::MaterialPtr invisibilityMaterial;

    InvisibilityController() { ID = "invisibility"; }

    /// Finds the ship's renderer and keeps its material.
    void Awake() override;
    /// Starts the invisibility unless the ship is already invisible.
    void Enable() override;
    /// Ends it: the ship's own material comes back.
    void Disable() override;

private:
    engine::Routine StartInvisibility();

    engine::SpriteRenderer* shipRenderer = nullptr;
    engine::MaterialPtr originalMaterial;
};
