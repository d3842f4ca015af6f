/*
 * Registers the four level object kinds that have template classes of their own, and holds the two
 * building steps those templates share. One puts a sprite on an object; the other hangs a hidden
 * progress bar on its owner and returns the timer, which the calling template stores in its own
 * component.
 */
#include "game/scenes/templates/objects_kinds.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/objects/timer_bar_view.h"
#include "game/objects/timer_controller.h"
#include "game/scenes/templates/objects_cargo.h"
#include "game/scenes/templates/objects_gate.h"
#include "game/scenes/templates/objects_sentinel.h"
#include "game/scenes/templates/objects_switch.h"

namespace {

constexpr float BAR_LENGTH = 1.0f;

}  // namespace

void ObjectKinds::Register(TemplateRegistry& registry) {
    registry.Add({"gate", 4, true, true, &GateTemplate::Build});
    registry.Add({"sentinel", 4, true, true, &SentinelTemplate::Build});
    registry.Add({"switch", 4, true, true, &SwitchTemplate::Build});
    registry.Add({"cargo", 8, true, true, &CargoTemplate::Build});
}

engine::SpriteRenderer* ObjectKinds::AddSprite(engine::GameObject& object,
                                               const TemplateContext& context,
                                               const std::string& file, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(context.Sprite(file));
    renderer->SetSortingOrder(order);
    return renderer;
}

TimerController* ObjectKinds::AddTimerBar(engine::GameObject& owner, const TemplateContext& context,
                                          float height) {
    engine::Scene& scene = owner.GetScene();
    // As a child of the owner the bar follows it, and also turns and scales with it.
    engine::GameObject* bar = scene.CreateGameObject("TimerBar", &owner);
    bar->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    AddSprite(*bar, context, "timer-bar-back.svg", BAR_ORDER);
    engine::GameObject* fill = scene.CreateGameObject("Fill", bar);
    // One order above the back, 6 over 5, so the filling is not hidden by it.
    AddSprite(*fill, context, "timer-bar-fill.svg", BAR_ORDER + 1);
    auto* slider = bar->AddComponent<engine::Slider>();
    // The bar only displays progress; the player must not be able to drag it.
    slider->SetInteractable(false);
    auto* view = bar->AddComponent<TimerBarView>();
    // The same slider goes to the view and, below, to the timer, which is the link between the
    // two.
    view->slider = slider;
    view->fill = &fill->GetTransform();
    view->length = BAR_LENGTH;
    bar->SetActive(false);
    // The timer goes on the owner, not on the bar, because components of an inactive object are
    // not updated and the bar starts hidden.
    auto* timer = owner.AddComponent<TimerController>();
    timer->sliderTimer = slider;
    return timer;
}
