/*
 * Assembles a crate from a solid box body, the components that move it and a child object for its
 * flame. The body is set up to lose speed only in collisions and never to turn, which keeps its x
 * axis, the push-off direction, fixed through every bounce.
 */
#include "game/scenes/templates/objects_cargo.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/cargo.h"
#include "game/objects/translatable_object.h"
#include "game/scenes/templates/flame_flicker.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/scenes/templates/objects_kinds.h"

void CargoTemplate::Build(engine::GameObject& root, const TemplateContext& context) {
    root.SetLayer(MissionLayers::CARGO);
    ObjectKinds::AddSprite(root, context, "cargo.svg", ObjectKinds::ORDER);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    // Without damping the crate keeps its drift speed between bounces instead of slowly stopping.
    body->SetLinearDamping(0.0f);
    body->SetFreezeRotation(true);
    body->SetMass(MASS);
    auto* shape = root.AddComponent<engine::BoxCollider2D>(engine::Vec2{SIDE, SIDE});
    shape->SetBounciness(BOUNCINESS);
    // Zero friction lets a glancing hit keep the speed along the surface.
    shape->SetFriction(0.0f);
    root.AddComponent<TranslatableObject>();
    auto* cargo = root.AddComponent<Cargo>();
    cargo->indexInPool = context.indexInPool;
    cargo->explosionPoolIndex = context.IndexOf("explosion");

    // The flame pushes along the crate's x axis, so it burns on its left.
    engine::GameObject* fire = root.GetScene().CreateGameObject("Fire", &root, false);
    fire->GetTransform().SetLocalPosition({-SIDE * 0.5f, 0.0f, 0.0f});
    // Turned by -90 degrees, the flame's own y axis lies along the crate's x axis. FlameFlicker
    // scales y, so the flame lengthens and shortens along the direction of the push.
    fire->GetTransform().SetLocalRotationZ(-90.0f);
    ObjectKinds::AddSprite(*fire, context, "flame.svg", ObjectKinds::UNDER_ORDER);
    fire->AddComponent<FlameFlicker>();
    cargo->fire = fire;
}
