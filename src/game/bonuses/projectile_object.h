#pragma once

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vec3.h"
#include "game/objects/i_projectile.h"

namespace engine {
class Camera;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// A projectile fired by the ship: it flies from a weapon mount, strikes what can be struck
/// (`IDestructible`), passes the planet, and goes back to the pool on its first contact or
/// once it has left the camera's view.
class ProjectileObject : public engine::Component, public IProjectile {
public:
    /// Seconds between two out-of-view checks.
    static constexpr float VIEW_CHECK_INTERVAL = 0.5f;

    /// Scene setting: launch speed, world units per second.
    float speed = 10.0f;
    /// Scene setting: seconds before the first out-of-view check.
    float disableDelay = 1.0f;

    /// Finds its body, its picture and the camera.
    void Awake() override;
    /// Starts the out-of-view checks.
    void OnEnable() override;
    /// Cancels its calls and goes back to rest at the origin.
    void OnDisable() override;
    /// Strikes what it touched and reacts to the contact.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Launches: turned to `rotation`, flying along `direction` at `speed`.
    virtual void Shoot(engine::Quaternion rotation, engine::Vec3 direction);
    /// What the projectile does after touching something: it vanishes.
    virtual void ContactReaction();
    /// Returns the projectile to the pool.
    void DisableProjectile();
    /// Removes the projectile when its picture is out of the camera's view.
    void CheckIfOutOfView();

protected:
    engine::Rigidbody2D* rbody = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Camera* mainCamera = nullptr;
};
