#pragma once

#include "engine/core/routine.h"
#include "game/objects/i_obstacle.h"
#include "game/objects/level_object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class TranslatableObject;

/// A drifting crate pushed by the TranslatableObject beside it: it bounces off other
/// obstacles, drifts for its type's off-time without pushing, then pushes off again along
/// its own x axis. It is an obstacle for the ship and shields what lies behind it from beams.
class Cargo : public LevelObject, public IObstacle {
public:
    /// Scene setting: the engine flame, shown when the cargo moves by itself.
    engine::GameObject* fire = nullptr;
    /// Scene setting: the pool index of the collision effect (-1: none).
    int explosionPoolIndex = -1;

    /// True while recovering from a collision.
    bool Collided() const { return collided; }

    /// Finds its movement and lights the flame when it moves.
    void OnEnable() override;
    /// Ends a recovery cut short by leaving the field, so that a respawn bounces again.
    void OnDisable() override;
    /// Bounces off obstacles when the collision counts.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// After a collision with an obstacle: shows the effect and recovers for the off-time.
    void CheckCollisionToObstacle(engine::Collider2D& collider);
    /// Shows the collision effect where the cargo is.
    void SpawnCollisionAnimation();

private:
    engine::Routine StartCollide();

    TranslatableObject* translation = nullptr;
    float waitFor = 0.0f;
    bool collided = false;
    bool firstActivationDone = false;
};
