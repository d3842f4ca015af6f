/*
 * Flies a pooled projectile: a launch sets its velocity, a contact or a failed visibility check
 * deactivates it, and deactivation puts it back to rest for the next launch. Awake has to come
 * first, because the body, picture and camera it finds are what the other methods work with.
 * Subclasses can change the flight through Shoot and the ending through ContactReaction.
 */
#include "game/bonuses/projectile_object.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/bonuses/bonus_events.h"
#include "game/objects/i_destructible.h"
#include "game/objects/level_object.h"
#include "game/objects/planet.h"

namespace {

constexpr const char* VIEW_CHECK = "CheckIfOutOfView";
constexpr float MIN_DIRECTION = 1e-5f;

}  // namespace

void ProjectileObject::Awake() {
    rbody = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    mainCamera = engine::Camera::Main();
}

void ProjectileObject::OnEnable() {
    if (spriteRenderer != nullptr) {
        // With the default settings the checks come 1.0, 1.5, 2.0 seconds after activation, and so
        // on.
        InvokeRepeating(VIEW_CHECK, disableDelay, VIEW_CHECK_INTERVAL,
                        [this] { CheckIfOutOfView(); });
    }
}

void ProjectileObject::OnDisable() {
    CancelInvoke();
    if (rbody != nullptr) {
        rbody->SetVelocity(engine::Vec2::Zero());
    }
    GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    GetTransform().SetRotation(engine::Quaternion::Identity());
}

void ProjectileObject::Shoot(engine::Quaternion rotation, engine::Vec3 direction) {
    GetTransform().SetRotation(rotation);
    const float length = direction.Magnitude();
    // Dividing by the length makes the speed independent of it: (3, 4) has length 5 and becomes
    // (0.6, 0.8), so at speed 10 the velocity is (6, 8). A direction no longer than MIN_DIRECTION
    // skips the division and gives no velocity.
    const engine::Vec3 unit =
        length > MIN_DIRECTION ? direction * (1.0f / length) : engine::Vec3{0.0f, 0.0f, 0.0f};
    if (rbody != nullptr) {
        rbody->SetVelocity({unit.x * speed, unit.y * speed});
    }
}

void ProjectileObject::OnTriggerEnter2D(engine::Collider2D& other) {
    // A contact reported after an earlier one has deactivated the projectile must not strike
    // again.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    engine::GameObject& object = other.GetGameObject();
    for (const auto& component : object.Components()) {
        if (auto* destructible = dynamic_cast<IDestructible*>(component.get())) {
            const auto* level = dynamic_cast<const LevelObject*>(component.get());
            // Listeners hear of the hit before it is applied; the loop then stops, so one contact
            // strikes one component at most.
            BonusEvents::OnProjectileHit.Invoke(level != nullptr ? level->Id() : object.GetName());
            destructible->GotHitBy(this);
            break;
        }
    }
    // Projectiles pass through the planet.
    if (object.GetComponent<Planet>() == nullptr) {
        ContactReaction();
    }
}

void ProjectileObject::ContactReaction() {
    DisableProjectile();
}

void ProjectileObject::DisableProjectile() {
    GetGameObject().SetActive(false);
}

void ProjectileObject::CheckIfOutOfView() {
    engine::Camera* camera = mainCamera != nullptr ? mainCamera : engine::Camera::Main();
    if (spriteRenderer != nullptr && camera != nullptr && !spriteRenderer->IsVisibleFrom(*camera)) {
        DisableProjectile();
    }
}
