#pragma once

#include "game/objects/i_destructible.h"
#include "game/objects/i_obstacle.h"
#include "game/objects/level_object.h"

/// A rock on the field: the ship is lost when it flies into one. It breaks up, with an
/// explosion from the pool, when it runs into something while moving, when a moving body or
/// a ship under the barrier rams it, and when a beam or a projectile strikes it; then the
/// respawn rules of level objects apply.
class Asteroid : public LevelObject, public IObstacle, public IDestructible {
public:
    /// Scene setting: the explosion's index in the object pool (-1: none).
    int explosionPoolIndex = -1;

    /// Struck by a beam or a projectile: breaks up.
    void GotHitBy(engine::Object* obj) override;
    /// Breaks up when the collision counts.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    /// Shows the explosion and leaves the field.
    void DestroyAsteroid();
    /// Shows the explosion where the asteroid is.
    void SpawnCollisionAnimation();
};
