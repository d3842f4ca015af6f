/*
 * Decides whether a contact counts for the object that was touched, and puts pooled effects on the
 * field. Movement on either side is enough; with both at rest, only an invincible other body makes
 * it count.
 */
#include "game/objects/collision_rules.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/object_pooler.h"
#include "game/objects/i_invincible.h"

namespace {

bool Moving(const engine::Rigidbody2D& body) {
    const engine::Vec2 v = body.Velocity();
    // Compares squared speed, which spares a square root: a speed of 0.001 gives 1e-6 and is
    // moving, one of 0.000001 gives 1e-12 and is rest.
    return v.x * v.x + v.y * v.y >= 1e-10f;
}

}  // namespace

bool CollisionRules::Counts(const engine::Collision2D& collision,
                            const engine::Rigidbody2D* ownBody) {
    if (collision.collider == nullptr) {
        return false;
    }
    const engine::GameObject& other = collision.collider->GetGameObject();
    const auto* otherBody = other.GetComponent<engine::Rigidbody2D>();
    if (otherBody != nullptr && Moving(*otherBody)) {
        return true;
    }
    const engine::Rigidbody2D* attached = collision.collider->AttachedRigidbody();
    const IInvincible* ship =
        attached != nullptr ? attached->GetGameObject().GetComponent<IInvincible>() : nullptr;
    if (ship == nullptr || !ship->IsInvincible()) {
        return ownBody != nullptr && Moving(*ownBody);
    }
    return true;
}

void CollisionRules::SpawnEffect(int poolIndex, engine::Vec3 position) {
    if (ObjectPooler::SharedInstance == nullptr || poolIndex < 0) {
        return;
    }
    if (engine::GameObject* effect = ObjectPooler::SharedInstance->GetPooledObject(poolIndex)) {
        // Placed before activation, so that whatever starts on enabling starts at the right spot.
        effect->GetTransform().SetLocalPosition(position);
        effect->SetActive(true);
    }
}
