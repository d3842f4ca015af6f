/*
 * Builds a sentinel from a solid turret root and child objects for its view cone, its light and
 * its timer bar. The cone has a layer and a trigger of its own, so seeing something and being
 * struck stay separate events. The Sentinel component is given the view, light and timer, while
 * the hit flash is an animator state that it can start by the name HIT_STATE.
 */
#include "game/scenes/templates/objects_sentinel.h"

#include <vector>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/rotable_object.h"
#include "game/objects/sentinel.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/scenes/templates/objects_kinds.h"

namespace {

constexpr float VIEW_START = 0.3f;
constexpr float HIT_FLASH_TIME = 0.35f;
constexpr float BAR_HEIGHT = 0.8f;
constexpr engine::Color HIT_TINT{1.0f, 0.45f, 0.35f, 1.0f};

engine::GameObject* AddView(engine::GameObject& root, const TemplateContext& context) {
    // The cone's picture is centred on the view object, its tip VIEW_START below the turret.
    const float reach = SentinelTemplate::VIEW_REACH - VIEW_START;
    const float half = SentinelTemplate::VIEW_HALF_WIDTH;
    // A child of the turret, so the cone sweeps round with it. Its own layer matters: on OBSTACLE,
    // projectiles would strike the cone as if it were the turret.
    engine::GameObject* view = root.GetScene().CreateGameObject("View", &root);
    view->SetLayer(MissionLayers::VIEW);
    // With a reach of 3.6 - 0.3 = 3.3 the centre lies at y = -1.95. The tip, 1.65 above it, is
    // then at -0.3 and the far edge, 1.65 below it, at -3.6, which is VIEW_REACH.
    view->GetTransform().SetLocalPosition({0.0f, -VIEW_START - reach * 0.5f, 0.0f});
    ObjectKinds::AddSprite(*view, context, "view-cone.svg", ObjectKinds::UNDER_ORDER);
    auto* area = view->AddComponent<engine::PolygonCollider2D>(std::vector<engine::Vec2>{
        {0.0f, reach * 0.5f}, {-half, -reach * 0.5f}, {half, -reach * 0.5f}});
    area->SetIsTrigger(true);
    return view;
}

// Adds the two looks of the turret. Both callbacks keep the plain `body` pointer, so that renderer
// has to live as long as the animator.
void AddHitFlash(engine::GameObject& root, engine::SpriteRenderer* body) {
    auto* animator = root.AddComponent<engine::Animator>();
    engine::AnimatorState idle;
    idle.name = "idle";
    idle.onEnter = [body] { body->SetColor(engine::Color::White()); };
    animator->AddState(idle);
    engine::AnimatorState hit;
    hit.name = Sentinel::HIT_STATE;
    // The state has to end for the Finished transition below to fire; a looping one would keep the
    // turret flashing.
    hit.loop = false;
    hit.length = HIT_FLASH_TIME;
    hit.onUpdate = [body](float progress) {
        // Fades from the tint to white: at progress 0.5 the green share is (0.45 + 1) / 2 = 0.725.
        body->SetColor(engine::Color::Lerp(HIT_TINT, engine::Color::White(), progress));
    };
    animator->AddState(hit);
    // Entering idle sets plain white again, so no tint remains even if the last update came before
    // progress 1.
    animator->AddTransition(Sentinel::HIT_STATE, engine::AnimatorCondition::Finished(), "idle");
}

}  // namespace

void SentinelTemplate::Build(engine::GameObject& root, const TemplateContext& context) {
    root.SetLayer(MissionLayers::OBSTACLE);
    engine::SpriteRenderer* body =
        ObjectKinds::AddSprite(root, context, "sentinel.svg", ObjectKinds::ORDER);
    auto* rigidbody = root.AddComponent<engine::Rigidbody2D>();
    rigidbody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<engine::CircleCollider2D>(BODY_RADIUS);
    root.AddComponent<RotableObject>();
    auto* sentinel = root.AddComponent<Sentinel>();
    sentinel->indexInPool = context.indexInPool;
    sentinel->view = AddView(root, context);

    engine::GameObject* light = root.GetScene().CreateGameObject("Light", &root);
    light->GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    // One order above the body, 3 over 2, or the turret would cover the light.
    ObjectKinds::AddSprite(*light, context, "sentinel-light.svg", ObjectKinds::ORDER + 1);
    sentinel->light = light;
    sentinel->timerController = ObjectKinds::AddTimerBar(root, context, BAR_HEIGHT);
    AddHitFlash(root, body);
}
