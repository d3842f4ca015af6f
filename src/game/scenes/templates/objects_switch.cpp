/*
 * Builds a switch as a single trigger pad with two cooperating components, Switch and
 * SwitchableObject, and a timer bar. Switch raises the enable and disable events, and listeners
 * added here answer them by swapping the pad's picture.
 */
#include "game/scenes/templates/objects_switch.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/switch.h"
#include "game/objects/switchable_object.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/scenes/templates/objects_kinds.h"

namespace {

constexpr float BAR_HEIGHT = 0.75f;

}  // namespace

void SwitchTemplate::Build(engine::GameObject& root, const TemplateContext& context) {
    root.SetLayer(MissionLayers::SWITCH);
    engine::SpriteRenderer* pad =
        ObjectKinds::AddSprite(root, context, "switch-off.svg", ObjectKinds::ORDER);
    root.AddComponent<engine::CircleCollider2D>(PAD_RADIUS)->SetIsTrigger(true);
    auto* flip = root.AddComponent<Switch>();
    flip->indexInPool = context.indexInPool;
    flip->altSprite = context.Sprite("switch-on.svg");
    auto* switchable = root.AddComponent<SwitchableObject>();
    // Each component points to the other, so both links are set here, once both exist.
    flip->switchable = switchable;
    switchable->switchComponent = flip;
    switchable->timerController = ObjectKinds::AddTimerBar(root, context, BAR_HEIGHT);

    // Both sprites are taken now and copied into the listeners. Read later, the pad's current
    // sprite could already be the lit one, and there would be no way back.
    engine::SpritePtr off = pad->GetSprite();
    engine::SpritePtr on = flip->altSprite;
    flip->OnSwitchEnable.AddListener([pad, on] { pad->SetSprite(on); });
    flip->OnSwitchDisable.AddListener([pad, off] { pad->SetSprite(off); });
}
