/*
 * Assembles the editor tutorial under a canvas and hands back its sequence component. Build makes
 * the panel first, wires its counter, text and button into a UIPanel and hides it, then puts the
 * sequence on an element of its own and gives it that panel. Marker adds a highlight frame as a
 * child of the element to be pointed at. Panel and frames start inactive, so neither shows until
 * it is activated.
 */
#include "game/scenes/editor/tutorial_builder.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/editor/tutorial/editor_tutorial_sequence.h"
#include "game/editor/tutorial/ui_panel.h"
#include "game/presentation/translatable.h"
#include "game/scenes/start/screen_kit.h"

using engine::DefaultControls;

namespace {

constexpr engine::Vec2 PANEL_SIZE{980.0f, 520.0f};
// Above the palette bar, clear of the field's middle.
constexpr float PANEL_FROM_BOTTOM = 520.0f;
constexpr float MARKER_MARGIN = 14.0f;
constexpr engine::Color MARKER_COLOR{1.0f, 0.82f, 0.35f, 0.35f};

// A gold frame over `target`, a little larger than it, hidden until a panel points at it.
engine::GameObject* Marker(engine::GameObject& target) {
    engine::Image* marker =
        DefaultControls::CreateImage(&target, "Tutorial Marker", {}, MARKER_COLOR, 20.0f);
    // The frame lies over its target, so it must let taps through to what is below.
    marker->SetRaycastTarget(false);
    engine::RectTransform* rect = marker->GetRectTransform();
    // Negative insets push the edges outwards: at 14 units a side, a 200 by 100 target gets a 228
    // by 128 frame.
    rect->Stretch(-MARKER_MARGIN, -MARKER_MARGIN, -MARKER_MARGIN, -MARKER_MARGIN);
    marker->GetGameObject().SetActive(false);
    return &marker->GetGameObject();
}

}  // namespace

EditorTutorialSequence* TutorialBuilder::Build(
    engine::GameObject* canvas, const std::vector<engine::GameObject*>& highlighted) {
    engine::GameObject* panel =
        &DefaultControls::CreatePanel(canvas, "Tutorial Panel", PANEL_SIZE)->GetGameObject();
    ScreenKit::PlaceFromBottom(panel, 0.0f, PANEL_FROM_BOTTOM);
    auto* controls = panel->AddComponent<UIPanel>();
    engine::Text* counter =
        ScreenKit::CreateText(panel, "Counter", "", 36.0f, {300.0f, 60.0f}, 50.0f);
    counter->SetColor(ScreenKit::GOLD);
    engine::Text* text =
        ScreenKit::CreateText(panel, "Text", "", 42.0f, {PANEL_SIZE.x - 80.0f, 250.0f}, 215.0f);
    engine::Button* next = DefaultControls::CreateButton(panel, "Next", "", {420.0f, 120.0f});
    ScreenKit::PlaceFromTop(&next->GetGameObject(), 0.0f, PANEL_SIZE.y - 90.0f);
    controls->cta = next;
    controls->title = counter;
    controls->contentText = text->GetGameObject().AddComponent<Translatable>();
    if (engine::GameObject* caption = next->GetGameObject().Find("Text")) {
        auto* translatable = caption->AddComponent<Translatable>();
        controls->ctaText = translatable;
    }
    panel->SetActive(false);

    // The sequence sits outside the panel, so hiding the panel does not deactivate it.
    engine::GameObject* holder = DefaultControls::CreateElement(canvas, "Editor Tutorial");
    auto* tutorial = holder->AddComponent<EditorTutorialSequence>();
    tutorial->panel = controls;
    tutorial->soundOnNext = "popup-open";
    for (engine::GameObject* target : highlighted) {
        // A null target still takes a slot, so that selector indices match those of `highlighted`.
        tutorial->selectors.emplace_back(target != nullptr ? Marker(*target) : nullptr);
    }
    return tutorial;
}
