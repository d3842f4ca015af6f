/*
 * Turns a straight shot into a homing one: after a short delay the missile picks the nearest
 * active obstacle and steers at it until it is close enough to explode. Shoot starts the detection
 * routine, which hands over to the chase, and the chase ends in ContactReaction. Missiles are
 * reused, so both Shoot and ContactReaction stop running routines and clear the target, and
 * nothing carries over from one flight to the next.
 */
#include "game/bonuses/missile_projectile.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/bonuses/bonus_events.h"
#include "game/core/object_pooler.h"
#include "game/objects/i_obstacle.h"
#include "game/presentation/audio_manager.h"

void MissileProjectile::Shoot(engine::Quaternion rotation, engine::Vec3 direction) {
    ProjectileObject::Shoot(rotation, direction);
    StopAllRoutines();
    target = nullptr;
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(StartDetectingClosestTarget());
    }
}

engine::Routine MissileProjectile::StartDetectingClosestTarget() {
    co_await engine::Seconds{detectTargetAfter};
    target = GetClosestTarget();
    // Without a target no chase starts, and the missile keeps the flight that the base Shoot gave
    // it.
    if (target != nullptr) {
        co_await StartMovingTowardsTarget(target);
    }
}

// Searches the objects below the pooler's own object, so an obstacle placed elsewhere is not
// found. At equal distances the first one found wins.
engine::GameObject* MissileProjectile::GetClosestTarget() const {
    if (ObjectPooler::SharedInstance == nullptr) {
        return nullptr;
    }
    const engine::Vec3 here = GetTransform().Position();
    engine::GameObject* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    const auto candidates =
        ObjectPooler::SharedInstance->GetGameObject().GetComponentsInChildren<engine::Component>(
            false);
    for (engine::Component* component : candidates) {
        if (dynamic_cast<IObstacle*>(component) == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        engine::GameObject& object = component->GetGameObject();
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        const float distance = engine::Vec3::Distance(here, object.GetTransform().Position());
        if (distance < best) {
            best = distance;
            closest = &object;
        }
    }
    return closest;
}

engine::Routine MissileProjectile::StartMovingTowardsTarget(engine::GameObject* chased) {
    while (true) {
        const engine::Vec3 here = GetTransform().Position();
        const engine::Vec3 there = chased->GetTransform().Position();
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // A target that was switched off also ends the chase, and the missile then explodes where
        // it is. Leaving here at targetDistance or closer also keeps the divisions by distance
        // below away from 0 when targetDistance is not negative.
        if (!chased->ActiveInHierarchy() || distance <= targetDistance) {
            break;
        }
        // An angle of 0 points up the y axis. A target straight to the right (dx = 1, dy = 0)
        // gives atan2(-1, 0), which is -90 degrees.
        GetTransform().SetRotation(
            engine::Quaternion::EulerZ(std::atan2(-dx, dy) * engine::Mathf::RAD_TO_DEG));
        const float step = speed * speedMultiplier;
        // The flight itself turns to the target, so a target behind the missile is reached
        // too instead of being circled for ever.
        if (rbody != nullptr) {
            // Dividing by distance leaves a direction of length 1. With dx = 3, dy = 4 and a step
            // of 10, the distance is 5 and the velocity is (6, 8).
            rbody->SetVelocity({dx / distance * step, dy / distance * step});
        } else {
            // Capped at the remaining distance, so a long frame cannot carry the missile past its
            // target.
            const float move = std::fmin(step * engine::Time::DeltaTime(), distance);
            GetTransform().SetPosition(
                {here.x + dx / distance * move, here.y + dy / distance * move, here.z});
        }
        co_await engine::NextFrame{};
    }
    ContactReaction();
}

void MissileProjectile::ContactReaction() {
    // A missile that is already inactive ignores further contacts, so it does not explode again.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    StopAllRoutines();
    target = nullptr;
    if (ObjectPooler::SharedInstance != nullptr && explosionPoolIndex >= 0) {
        if (engine::GameObject* explosion =
                ObjectPooler::SharedInstance->GetPooledObject(explosionPoolIndex)) {
            // Placed before it is activated, so the explosion does not start at the spot of its
            // previous use.
            explosion->GetTransform().SetPosition(GetTransform().Position());
            explosion->SetActive(true);
        }
    }
    // The sound and the event follow even when no explosion object was available.
    AudioManager::PlaySound("missile-explosion");
    BonusEvents::OnMissileExploded.Invoke();
    DisableProjectile();
}
