#pragma once

#include "game/objects/i_destructible.h"
#include "game/objects/i_obstacle.h"
#include "game/objects/level_object.h"

/// A rock on the field: the ship is lost when it flies into one; a beam or a projectile
/// breaks it up.
class Asteroid : public LevelObject, public IObstacle, public IDestructible {
public:
    /// Scene setting: the explosion's index in the object pool (-1: none).
    int explosionPoolIndex = -1;

    /// Breaks up: shows the explosion where it was and leaves the field.
    void GotHitBy(engine::Object* obj) override;
};
