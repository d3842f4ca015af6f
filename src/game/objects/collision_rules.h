#pragma once

#include "engine/core/vec3.h"

namespace engine {
struct Collision2D;
class Rigidbody2D;
}  // namespace engine

/// What cargo and asteroids share when something runs into them.
class CollisionRules {
public:
    /// True when a collision that began with `collision.collider` counts: the other body
    /// moves, or this object (`ownBody`, may be null) moves, or the other is a ship under
    /// the barrier. Two bodies at rest touching leave each other alone.
    static bool Counts(const engine::Collision2D& collision, const engine::Rigidbody2D* ownBody);
    /// Shows the pooled effect of kind `poolIndex` at `position` (nothing when the pool or
    /// the kind has no free copy).
    static void SpawnEffect(int poolIndex, engine::Vec3 position);
};
