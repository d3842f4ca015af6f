#pragma once

#include "game/scenes/templates/template_registry.h"

namespace engine {
class GameObject;
}

/// The pooled kinds the ship's bonuses use: the barrier's shield, cannon shells, missiles and
/// the missiles' explosion.
class WeaponKinds {
public:
    /// Sorting order of projectiles (over level objects, under the ship).
    static constexpr int PROJECTILE_ORDER = 3;
    /// Sorting order of the shield (over the ship).
    static constexpr int SHIELD_ORDER = 5;
    /// Radius of a projectile's trigger, world units.
    static constexpr float PROJECTILE_RADIUS = 0.14f;
    /// Launch speed of a cannon shell, world units per second.
    static constexpr float SHELL_SPEED = 12.0f;
    /// Launch speed of a missile, world units per second.
    static constexpr float MISSILE_SPEED = 8.0f;

    /// Adds the "barrier", "cannon-shell", "missile" and "missile-explosion" kinds.
    static void Register(TemplateRegistry& registry);

    /// The barrier's shield ("barrier"): a picture only, attached to the ship while it runs.
    static void BuildBarrier(engine::GameObject& root, const TemplateContext& context);
    /// A cannon shell ("cannon-shell").
    static void BuildCannonShell(engine::GameObject& root, const TemplateContext& context);
    /// A homing missile ("missile"), exploding into "missile-explosion".
    static void BuildMissile(engine::GameObject& root, const TemplateContext& context);
    /// The missile's explosion ("missile-explosion").
    static void BuildMissileExplosion(engine::GameObject& root, const TemplateContext& context);
};
