#pragma once

#include "engine/core/template.h"

namespace engine {
class SpriteCache;
}

/// The pooled kinds of the mission field, each built with its art, collider and layer. The
/// level object kinds are named exactly like their type names.
class ObjectTemplates {
public:
    /// Sorting order of level objects.
    static constexpr int OBJECT_ORDER = 2;
    /// Sorting order of the route's arrows.
    static constexpr int ARROW_ORDER = 3;
    /// Sorting order of explosions.
    static constexpr int EFFECT_ORDER = 6;

    /// An arrow of the route: a glowing dot with a kinematic trigger body.
    static engine::Template Arrow(engine::SpriteCache* sprites);
    /// The explosion effect, shown and faded, then handed back.
    static engine::Template Explosion(engine::SpriteCache* sprites);
    /// The planet ("planet") at pool index `indexInPool`, with its random looks.
    static engine::Template Planet(engine::SpriteCache* sprites, int indexInPool);
    /// An asteroid ("asteroid") at pool index `indexInPool`, breaking up into the explosion
    /// at `explosionIndex`.
    static engine::Template Asteroid(engine::SpriteCache* sprites, int indexInPool,
                                     int explosionIndex);
};
