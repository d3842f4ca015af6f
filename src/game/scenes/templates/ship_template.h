#pragma once

#include "engine/core/template.h"

namespace engine {
class SpriteCache;
}

/// The player's ship: hull, engine flame, a trigger collider on the ship's layer, a dynamic
/// body and the fuel tank.
class ShipTemplate {
public:
    /// Sorting order of the hull.
    static constexpr int SHIP_ORDER = 4;

    /// The template, named "Spaceship"; explosions come from pool index `explosionIndex`.
    static engine::Template Make(engine::SpriteCache* sprites, int explosionIndex);
};
