/*
 * Builds one fixed settings screen out of DefaultControls widgets and hands back raw pointers to
 * the parts that tests poke or measure. Build creates the canvas first, hangs the backdrop, title,
 * panel and level list on it, then fills the panel. Row places nearly everything by distance from
 * the parent's top edge, so the numbers inside the panel count from the panel's top and not from
 * the screen's.
 */
#include "sample_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_theme.h"

namespace quorvell_test {

namespace {

using engine::DefaultControls;
using engine::UiTheme;
using engine::Vec2;

// Puts an element's centre `fromTop` units below its parent's top edge, `x` from its centre.
void Row(engine::GameObject* element, float x, float fromTop) {
    // Both anchors sit at the parent's top centre and the pivot at the element's own centre, so
    // the anchored position is the offset between those two points. Up is positive, hence the
    // minus sign. A panel 1060 high placed at 790 therefore spans 260 to 1320 below the canvas
    // top.
    auto* rt = element->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, -fromTop});
}

engine::Text* Caption(engine::GameObject* parent, const std::string& text, float fromTop) {
    // The text doubles as the object's name. The box is 840 wide like the full-width controls, so
    // left-aligned captions start level with the controls' left edge, 420 units left of centre.
    engine::Text* label = DefaultControls::CreateText(parent, text, text, 40.0f, {840.0f, 60.0f},
                                                      engine::TextAlignment::MiddleLeft);
    label->SetColor(UiTheme::TEXT_MUTED);
    Row(&label->GetGameObject(), 0.0f, fromTop);
    return label;
}

}  // namespace

SampleScreen SampleScreen::Build(engine::Scene& scene) {
    SampleScreen screen;
    screen.canvas = DefaultControls::CreateCanvas(scene, "Settings Canvas");
    engine::Image* backdrop =
        DefaultControls::CreateImage(screen.canvas, "Backdrop", {}, UiTheme::BACKGROUND);
    backdrop->GetRectTransform()->Stretch();

    screen.title = DefaultControls::CreateText(screen.canvas, "Title", "Settings",
                                               UiTheme::TITLE_SIZE, {900.0f, 120.0f});
    screen.title->SetBold(true);
    Row(&screen.title->GetGameObject(), 0.0f, 150.0f);

    screen.panel = DefaultControls::CreatePanel(screen.canvas, "Panel", {960.0f, 1060.0f});
    engine::GameObject* panel = &screen.panel->GetGameObject();
    Row(panel, 0.0f, 790.0f);

    Caption(panel, "Pilot name", 80.0f);
    screen.name = DefaultControls::CreateInputField(panel, "Name", "Your name", {840.0f, 120.0f});
    Row(&screen.name->GetGameObject(), 0.0f, 170.0f);

    Caption(panel, "Music", 290.0f);
    screen.music = DefaultControls::CreateSlider(panel, "Music", {840.0f, 72.0f});
    // The value -10 lies (-10 + 40) / 40 = 0.75 of the way along this range. The screenshot test
    // repeats that sum to find the filled part, so change both together.
    screen.music->SetMinValue(-40.0f);
    screen.music->SetMaxValue(0.0f);
    screen.music->SetValue(-10.0f);
    Row(&screen.music->GetGameObject(), 0.0f, 370.0f);

    screen.developerMode =
        DefaultControls::CreateToggle(panel, "Developer", "Developer mode", {840.0f, 96.0f});
    screen.developerMode->SetIsOn(true);
    Row(&screen.developerMode->GetGameObject(), 0.0f, 490.0f);

    Caption(panel, "Language", 600.0f);
    screen.language = DefaultControls::CreateDropdown(panel, "Language", {"English", "Italiano"},
                                                      {840.0f, 120.0f});
    Row(&screen.language->GetGameObject(), 0.0f, 690.0f);

    screen.resetTraining =
        DefaultControls::CreateButton(panel, "Reset", "Reset training", {400.0f, 140.0f});
    screen.resetTraining->SetInteractable(false);
    // Two 400-wide buttons centred at -220 and 220 cover -420 to -20 and 20 to 420, which leaves a
    // gap of 40 and lines up with the 840-wide rows above.
    Row(&screen.resetTraining->GetGameObject(), -220.0f, 900.0f);
    screen.save = DefaultControls::CreateButton(panel, "Save", "Save", {400.0f, 140.0f});
    Row(&screen.save->GetGameObject(), 220.0f, 900.0f);

    screen.levels = DefaultControls::CreateScrollView(screen.canvas, "Levels", {960.0f, 440.0f});
    Row(&screen.levels->GetGameObject(), 0.0f, 1620.0f);
    // Slots go under the scroll view's content object, not the view itself, and get no Row call
    // here.
    engine::GameObject* content = &screen.levels->Content()->GetGameObject();
    for (int i = 1; i <= 6; ++i) {
        engine::Image* slot =
            DefaultControls::CreateImage(content, "Level", {900.0f, 110.0f}, UiTheme::TRACK, 20.0f);
        engine::Text* label = DefaultControls::CreateText(
            &slot->GetGameObject(), "Title",
            "Level " + std::to_string(i) + "  \u2605 " + std::to_string(i * 3) + "/20");
        // The label fills its slot except for 32 units at the left and right. Level 6, for
        // example, reads 18/20.
        label->GetRectTransform()->Stretch(32.0f, 0.0f, 32.0f, 0.0f);
        label->SetAlignment(engine::TextAlignment::MiddleLeft);
    }
    return screen;
}

}  // namespace quorvell_test
