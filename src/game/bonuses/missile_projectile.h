#pragma once

#include "engine/core/routine.h"
#include "game/bonuses/projectile_object.h"

namespace engine {
class GameObject;
}

/// A missile: it flies straight for `detectTargetAfter` seconds, then homes in on the closest
/// active obstacle and explodes near it, on its first contact, or when its target is gone.
class MissileProjectile : public ProjectileObject {
public:
    /// Scene setting: seconds of straight flight before a target is chosen.
    float detectTargetAfter = 0.3f;
    /// Scene setting: distance to its target at which the missile explodes, world units.
    float targetDistance = 0.3f;
    /// Scene setting: factor on `speed` while homing.
    float speedMultiplier = 1.0f;
    /// Scene setting: the pool index of the explosion (-1: none).
    int explosionPoolIndex = -1;

    /// Launches and starts looking for a target after the straight flight.
    void Shoot(engine::Quaternion rotation, engine::Vec3 direction) override;
    /// Explodes: an explosion from the pool where it is, then back to the pool.
    void ContactReaction() override;
    /// The active obstacle closest to the missile among the pooled level objects, or null.
    engine::GameObject* GetClosestTarget() const;
    /// The object being chased, or null.
    engine::GameObject* Target() const { return target; }

private:
    engine::Routine StartDetectingClosestTarget();
    engine::Routine StartMovingTowardsTarget(engine::GameObject* chased);

    engine::GameObject* target = nullptr;
};
