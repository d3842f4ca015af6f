#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/objects/level_object.h"

class Arrow;

/// The landing target of every mission: it takes a random look when first shown and tells
/// the ship to fly once an arrow of the drawn route touches it.
class Planet : public LevelObject {
public:
    /// Raised with the arrow that touched a planet; one list for the whole game.
    static engine::Event<Arrow*> OnValidTrigger;
    /// Opacity of the light rim round the brightest skin.
    static constexpr float RIM_ALPHA_MIN = 0.3f;
    /// Opacity of the light rim round the darkest skin.
    static constexpr float RIM_ALPHA_MAX = 0.85f;

    /// Scene setting: the looks the planet can take (at least one).
    std::vector<engine::SpritePtr> sprites;

    /// Draws the look at the first activation, then runs the base.
    void OnEnable() override;
    /// Raises OnValidTrigger when an arrow touches the planet.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Shows a random sprite of `sprites`.
    void SetSprite();
    /// Sets a random hue shift (0..360 degrees), saturation (0.35..1.35) and brightness
    /// (0.5..1.5).
    void SetColor();
    /// The planet renderer's own material (null until first shown).
    const engine::MaterialPtr& Material() const { return material; }

private:
    engine::MaterialPtr material;
    bool lookDrawn = false;
};
