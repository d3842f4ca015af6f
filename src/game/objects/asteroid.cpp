#include "game/objects/asteroid.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "game/objects/collision_rules.h"
#include "game/objects/i_projectile.h"
#include "game/objects/object_events.h"

void Asteroid::GotHitBy(engine::Object* obj) {
    // A gate's beam (the gate's object) or one of the ship's projectiles breaks it up.
    if (dynamic_cast<engine::GameObject*>(obj) != nullptr ||
        dynamic_cast<IProjectile*>(obj) != nullptr) {
        DestroyAsteroid();
    }
}

void Asteroid::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (CollisionRules::Counts(collision, rbody)) {
        DestroyAsteroid();
    }
}

void Asteroid::DestroyAsteroid() {
    // A beam strikes every step and contacts may come in pairs: break up once.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // The explosion effect sounds as it goes off.
    SpawnCollisionAnimation();
    GetGameObject().SetActive(false);
    ObjectEvents::OnObjectDestroyed.Invoke(id);
}

void Asteroid::SpawnCollisionAnimation() {
    CollisionRules::SpawnEffect(explosionPoolIndex, GetTransform().Position());
}
