/*
 * Builds the pooled objects of the weapons: the barrier, cannon shells, missiles and the missile's
 * explosion. Shells and missiles share one helper for layer, sprite, body and trigger, and differ
 * in the component it adds and the values set on that afterwards. The barrier and the explosion
 * get no collider here.
 */
#include "game/scenes/templates/objects_weapons.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/bonuses/cannon_projectile.h"
#include "game/bonuses/missile_projectile.h"
#include "game/mission/pooled_effect.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/scenes/templates/objects_kinds.h"

namespace {

constexpr float SHIELD_SCALE = 1.7f;
constexpr float PROJECTILE_SCALE = 0.6f;
constexpr float MISSILE_SCALE = 0.7f;
constexpr float SHELL_VIEW_DELAY = 1.5f;
constexpr float MISSILE_VIEW_DELAY = 4.0f;

// Makes `root` a projectile of the given component type and returns that component, so the caller
// can set its speed and delays. `scale` must not be zero, as the radius is divided by it.
template <class Projectile>
Projectile* AddProjectile(engine::GameObject& root, const TemplateContext& context,
                          const char* file, float scale) {
    root.SetLayer(MissionLayers::PROJECTILE);
    root.GetTransform().SetLocalScale({scale, scale, 1.0f});
    ObjectKinds::AddSprite(root, context, file, WeaponKinds::PROJECTILE_ORDER);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // Without gravity and with rotation frozen, the physics step neither bends the flight nor
    // spins the picture.
    body->SetGravityScale(0.0f);
    body->SetFreezeRotation(true);
    // The root's scale also shrinks the collider, so dividing by it first gives shells and
    // missiles the same radius in the world. A radius of 0.3 at scale 0.6 would be stored as 0.5
    // and still measure 0.3.
    root.AddComponent<engine::CircleCollider2D>(WeaponKinds::PROJECTILE_RADIUS / scale)
        ->SetIsTrigger(true);
    return root.AddComponent<Projectile>();
}

}  // namespace

void WeaponKinds::Register(TemplateRegistry& registry) {
    registry.Add({"barrier", 1, true, false, &WeaponKinds::BuildBarrier});
    registry.Add({"cannon-shell", 12, true, false, &WeaponKinds::BuildCannonShell});
    registry.Add({"missile", 4, true, false, &WeaponKinds::BuildMissile});
    registry.Add({"missile-explosion", 4, true, false, &WeaponKinds::BuildMissileExplosion});
}

// Only a picture, enlarged to 1.7 times its size; no layer or collider is set on it.
void WeaponKinds::BuildBarrier(engine::GameObject& root, const TemplateContext& context) {
    root.GetTransform().SetLocalScale({SHIELD_SCALE, SHIELD_SCALE, 1.0f});
    ObjectKinds::AddSprite(root, context, "barrier.svg", SHIELD_ORDER);
}

void WeaponKinds::BuildCannonShell(engine::GameObject& root, const TemplateContext& context) {
    auto* shell =
        AddProjectile<CannonProjectile>(root, context, "cannon-shell.svg", PROJECTILE_SCALE);
    shell->speed = SHELL_SPEED;
    shell->disableDelay = SHELL_VIEW_DELAY;
}

void WeaponKinds::BuildMissile(engine::GameObject& root, const TemplateContext& context) {
    auto* missile = AddProjectile<MissileProjectile>(root, context, "missile.svg", MISSILE_SCALE);
    missile->speed = MISSILE_SPEED;
    missile->disableDelay = MISSILE_VIEW_DELAY;
    missile->detectTargetAfter = 0.3f;
    missile->targetDistance = 0.3f;
    missile->speedMultiplier = 1.0f;
    // Must be the name registered above for the missile's explosion, since the index is found by
    // it.
    missile->explosionPoolIndex = context.IndexOf("missile-explosion");
}

void WeaponKinds::BuildMissileExplosion(engine::GameObject& root, const TemplateContext& context) {
    // Order 6 puts the burst over level objects at 2 and timer bars at 5 and 6's lower layer.
    ObjectKinds::AddSprite(root, context, "missile-explosion.svg", ObjectKinds::BAR_ORDER + 1);
    root.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* effect = root.AddComponent<PooledEffect>();
    // The lifetime and growth are set here, while the ordinary explosion keeps PooledEffect's own
    // values.
    effect->lifetime = 0.6f;
    effect->growTo = 2.0f;
}
