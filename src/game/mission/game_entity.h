#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"

namespace engine {
class AudioSource;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class FuelController;

/// The base of moving entities (the player's ship): lives, speed, the invisibility and
/// invincibility states and the flight events.
class GameEntity : public engine::Component {
public:
    /// Raised when a flight begins.
    engine::Event<> OnStartMoving;
    /// Raised when a flight ends (landing or destruction).
    engine::Event<> OnFinishMoving;
    /// Raised when the entity collides with an obstacle.
    engine::Event<> OnObstacleCollision;
    /// Raised first thing when the entity is destroyed.
    engine::Event<> OnDestroying;

    /// Scene setting: the fuel tank.
    FuelController* fuelController = nullptr;
    /// Scene setting: the engine sound, or null.
    engine::AudioSource* audioSource = nullptr;
    /// The scale restored on reset (taken from the object's scale at creation when zero).
    engine::Vec2 originalScale;

    /// True during a flight.
    bool IsMoving = false;
    /// Set by the invisibility bonus: sentinels ignore the entity.
    bool IsInvisible = false;
    /// Flight speed, world units per second.
    float Speed = 0.0f;
    /// Speed factor; 1 except under the turbo bonus.
    float SpeedMultiplier = 1.0f;
    /// Ships left in this mission.
    int Lives = 0;
    /// During a flight, the vector from the entity to its current target, world units.
    engine::Vec3 Direction{0.0f, 1.0f, 0.0f};

    /// True while alive.
    bool IsAlive() const { return isAlive; }
    /// True while the barrier protects the entity from obstacles.
    bool IsInvincible() const { return isInvincible; }
    /// Sets invincibility; the body is kinematic while invincible, dynamic otherwise.
    void SetIsInvincible(bool value);

    /// Finds the collider, body and renderer and captures the original scale.
    void Awake() override;
    /// Ends life: not alive, OnDestroying raised.
    virtual void DestroyEntity();
    /// Back to life at once with the plain speed; `time` is the subclass's reset delay.
    virtual void RespawnEntity(float time);
    /// Plays the engine sound when set.
    void PlayAudio();
    /// Stops the engine sound when set.
    void StopAudio();

protected:
    bool isAlive = true;
    bool isInvincible = false;
    engine::Collider2D* collider2D = nullptr;
    engine::Rigidbody2D* rigidbody = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
};
