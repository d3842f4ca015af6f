#pragma once

#include "game/scenes/templates/template_registry.h"

namespace engine {
class GameObject;
}

/// The game's own pooled kinds of the mission field, each built with its art, collider and
/// layer. Level object kinds are named exactly like their type names.
class ObjectTemplates {
public:
    /// Sorting order of level objects.
    static constexpr int OBJECT_ORDER = 2;
    /// Sorting order of the route's arrows.
    static constexpr int ARROW_ORDER = 3;
    /// Sorting order of explosions.
    static constexpr int EFFECT_ORDER = 6;
    /// Radius of an arrow's trigger, world units.
    static constexpr float ARROW_RADIUS = 0.15f;
    /// Radius of the planet's trigger at scale 1, world units (the sprite is 2 units wide).
    static constexpr float PLANET_RADIUS = 0.9f;
    /// Radius of an asteroid's collider at scale 1, world units.
    static constexpr float ASTEROID_RADIUS = 0.5f;
    /// The clip an explosion effect sounds as it goes off.
    static constexpr const char* EXPLOSION_SOUND = "explosion";

    /// An arrow of the route ("arrow"): a glowing dot with a kinematic trigger body.
    static void BuildArrow(engine::GameObject& root, const TemplateContext& context);
    /// The explosion effect ("explosion"): it bursts, fades and hands itself back.
    static void BuildExplosion(engine::GameObject& root, const TemplateContext& context);
    /// The planet ("planet"), with its random looks.
    static void BuildPlanet(engine::GameObject& root, const TemplateContext& context);
    /// An asteroid ("asteroid"), breaking up into the "explosion" kind.
    static void BuildAsteroid(engine::GameObject& root, const TemplateContext& context);
};
