/*
 * Makes a crate react to contacts that CollisionRules accepts and that involve an obstacle. It
 * shows an effect and starts a timed pause, and at its end the TranslatableObject pushes again.
 * The collided flag ties these steps together: contacts are ignored while it is set.
 */
#include "game/objects/cargo.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "game/objects/collision_rules.h"
#include "game/objects/i_obstacle.h"
#include "game/objects/translatable_object.h"
#include "game/presentation/audio_manager.h"

void Cargo::OnEnable() {
    LevelObject::OnEnable();
    // The base part runs at each activation. The rest is needed once, as the component and the
    // wait time are kept through respawns.
    if (firstActivationDone) {
        return;
    }
    firstActivationDone = true;
    translation = GetComponent<TranslatableObject>();
    waitFor = settings ? settings->offTime : 0.0f;
    if (fire != nullptr && translation != nullptr && translation->Force() > 0.0f) {
        fire->SetActive(true);
    }
}

void Cargo::OnDisable() {
    LevelObject::OnDisable();
    collided = false;
}

void Cargo::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collided || collision.collider == nullptr) {
        return;
    }
    if (CollisionRules::Counts(collision, rbody)) {
        CheckCollisionToObstacle(*collision.collider);
    }
}

void Cargo::CheckCollisionToObstacle(engine::Collider2D& collider) {
    if (collider.GetGameObject().GetComponent<IObstacle>() == nullptr) {
        return;
    }
    SpawnCollisionAnimation();
    AudioManager::PlaySound("hit");
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(StartCollide());
    }
}

engine::Routine Cargo::StartCollide() {
    // Stays true for the whole wait, so contacts in between start no second routine and no second
    // push.
    collided = true;
    co_await engine::Seconds{waitFor};
    collided = false;
    if (translation != nullptr) {
        translation->ForwardApplyForceToBody();
    }
}

void Cargo::SpawnCollisionAnimation() {
    CollisionRules::SpawnEffect(explosionPoolIndex, GetTransform().Position());
}
