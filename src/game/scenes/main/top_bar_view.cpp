/*
 * Builds the player's bar in one of two layouts and connects its widgets to a TopBarController.
 * The full layout gives lives, medals and money a column each, with a countdown, and puts the name
 * in a box of its own; the strip sets four small cells in a row. Both create the same kinds of
 * widget through the helpers above Build and store them in the controller's fields. The bar stays
 * inactive while this goes on and is switched on last.
 */
#include "game/scenes/main/top_bar_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/menus/top_bar_controller.h"
#include "game/scenes/start/screen_kit.h"

using engine::DefaultControls;
using engine::UiTheme;

namespace {

// Places `element` `at` (x right, y up) from its parent's centre.
void At(engine::GameObject* element, float x, float y) {
    // The element must have a RectTransform, as the result isn't tested. The offset counts from
    // the parent's centre only while the element's anchors are there too.
    element->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
}

engine::Text* Value(engine::GameObject* parent, const char* name, float size, engine::Vec2 box,
                    engine::Color color) {
    // The "0" stands until another text is set; the name and the countdown are cleared by their
    // builders, since a zero would mean nothing there.
    engine::Text* text = DefaultControls::CreateText(parent, name, "0", size, box);
    text->SetBold(true);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    text->SetBestFit(true);
    // Text shrinks down to half its size to fit the box: at size 72 it may go down to 36, so a
    // large number stays inside its cell.
    text->SetBestFitSizes(size * 0.5f, size);
    return text;
}

engine::Text* Caption(engine::GameObject* parent, const char* name, const char* key,
                      const char* fallback, float size, engine::Vec2 box) {
    engine::Text* text = ScreenKit::CreateLabel(parent, name, key, fallback, size, box, 0.0f);
    // CreateLabel places by distance from the top. Moving both anchors to the centre is what lets
    // At position the caption like the other elements.
    text->GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    text->SetColor(UiTheme::TEXT_MUTED);
    text->SetBestFit(true);
    text->SetBestFitSizes(size * 0.5f, size);
    return text;
}

engine::Slider* LivesSlider(engine::GameObject* parent, engine::Vec2 size) {
    engine::Slider* slider = DefaultControls::CreateSlider(parent, "Lives Slider", size);
    slider->SetInteractable(false);  // it shows the lives, nobody drags it
    // With the handle hidden the slider reads as a plain bar. This lookup and the one for the fill
    // are tested, so a slider without these parts keeps its default look.
    if (engine::GameObject* handle = slider->GetGameObject().Find("Handle Slide Area")) {
        handle->SetActive(false);
    }
    if (engine::RectTransform* fill = slider->FillRect()) {
        if (auto* image = fill->GetGameObject().GetComponent<engine::Image>()) {
            image->SetColor(ScreenKit::ERROR_TEXT);
        }
    }
    return slider;
}

}  // namespace

TopBarController* TopBarView::Build(engine::GameObject* canvas, Layout layout, float fromTop) {
    const bool full = layout == Layout::Full;
    const engine::Vec2 barSize =
        full ? engine::Vec2{1020.0f, 300.0f} : engine::Vec2{1040.0f, 96.0f};
    engine::GameObject* bar;
    if (full) {
        bar = &DefaultControls::CreatePanel(canvas, "Top Bar", barSize)->GetGameObject();
    } else {
        engine::Image* strip = DefaultControls::CreateImage(canvas, "Player Bar", barSize,
                                                            {0.02f, 0.03f, 0.10f, 0.55f}, 24.0f);
        // The strip lies over the mission screen, so its background must not catch presses meant
        // for what is behind it.
        strip->SetRaycastTarget(false);
        bar = &strip->GetGameObject();
    }
    ScreenKit::PlaceFromTop(bar, 0.0f, fromTop);
    bar->SetActive(false);  // wakes once its settings are in place
    auto* controller = bar->AddComponent<TopBarController>();

    if (full) {
        engine::GameObject* lives = DefaultControls::CreateElement(bar, "Lives", {330.0f, 280.0f});
        // The columns sit at -335, 0 and 335. This one spans -500 to -170 and medals -160 to 160,
        // so they stay apart and within the bar's half width of 510.
        At(lives, -335.0f, 0.0f);
        At(&Caption(lives, "Caption", "topbar_lives", "Lives", 34.0f, {300.0f, 56.0f})
                ->GetGameObject(),
           0.0f, 100.0f);
        engine::Slider* slider = LivesSlider(lives, {280.0f, 44.0f});
        At(&slider->GetGameObject(), 0.0f, 35.0f);
        controller->sliderLives = slider;
        engine::Text* charging =
            Caption(lives, "Charging", "topbar_charging", "Lives back in", 30.0f, {320.0f, 50.0f});
        At(&charging->GetGameObject(), 0.0f, -30.0f);
        controller->textCharging = charging;
        engine::Text* time = Value(lives, "Charging Time", 44.0f, {320.0f, 64.0f}, UiTheme::TEXT);
        At(&time->GetGameObject(), 0.0f, -88.0f);
        time->SetText("");
        controller->chargingTime = time;

        // The x value does two jobs: it places the column and picks the controller field. The
        // counter at 0 goes to textMedals, the other to textCoins, so moving medals off the centre
        // would also send its text to the wrong field.
        const struct {
            const char* name;
            const char* key;
            const char* fallback;
            float x;
            engine::Color color;
        } counters[] = {{"Medals", "topbar_medals", "Medals", 0.0f, ScreenKit::GOLD},
                        {"Money", "topbar_money", "Credits", 335.0f, UiTheme::TEXT}};
        for (const auto& counter : counters) {
            engine::GameObject* cell =
                DefaultControls::CreateElement(bar, counter.name, {320.0f, 280.0f});
            At(cell, counter.x, 0.0f);
            At(&Caption(cell, "Caption", counter.key, counter.fallback, 34.0f, {300.0f, 56.0f})
                    ->GetGameObject(),
               0.0f, 100.0f);
            engine::Text* value = Value(cell, "Value", 72.0f, {300.0f, 110.0f}, counter.color);
            At(&value->GetGameObject(), 0.0f, 10.0f);
            (counter.x == 0.0f ? controller->textMedals : controller->textCoins) = value;
        }
        // The name box, under the counters.
        engine::Image* box = DefaultControls::CreateImage(canvas, "Name Box", {640.0f, 100.0f},
                                                          UiTheme::TRACK, 50.0f);
        // The bar reaches 150 below its centre and the box starts at 210 - 50 = 160, which leaves
        // a gap of 10. The box is a child of the canvas, not of the bar, so it needs `fromTop`
        // again and hiding the bar does not hide it.
        ScreenKit::PlaceFromTop(&box->GetGameObject(), 0.0f, fromTop + 210.0f);
        box->SetRaycastTarget(false);
        engine::Text* name =
            Value(&box->GetGameObject(), "Name", 50.0f, {600.0f, 90.0f}, UiTheme::TEXT);
        name->SetText("");
        controller->textUsername = name;
        // Being last, the box is drawn over everything built on this canvas so far.
        box->GetGameObject().SetAsLastSibling();
    } else {
        // One row of small cells: a caption over each value; no countdown in a mission.
        engine::Slider* slider = LivesSlider(bar, {200.0f, 28.0f});
        // Four cells share the 1040 wide strip, 260 each, so their centres are at -390, -130, 130
        // and 390. Captions sit at 26 above the middle and values at 14 below it.
        At(&slider->GetGameObject(), -390.0f, -14.0f);
        controller->sliderLives = slider;
        At(&Caption(bar, "Lives Caption", "topbar_lives", "Lives", 24.0f, {220.0f, 34.0f})
                ->GetGameObject(),
           -390.0f, 26.0f);
        At(&Caption(bar, "Medals Caption", "topbar_medals", "Medals", 24.0f, {220.0f, 34.0f})
                ->GetGameObject(),
           -130.0f, 26.0f);
        engine::Text* medals = Value(bar, "Medals", 40.0f, {220.0f, 50.0f}, ScreenKit::GOLD);
        At(&medals->GetGameObject(), -130.0f, -14.0f);
        controller->textMedals = medals;
        At(&Caption(bar, "Money Caption", "topbar_money", "Credits", 24.0f, {220.0f, 34.0f})
                ->GetGameObject(),
           130.0f, 26.0f);
        engine::Text* coins = Value(bar, "Money", 40.0f, {220.0f, 50.0f}, UiTheme::TEXT);
        At(&coins->GetGameObject(), 130.0f, -14.0f);
        controller->textCoins = coins;
        // The name has no caption, so its cell is centred on the strip's height. This layout
        // assigns neither textCharging nor chargingTime, and code using them has to allow for
        // that.
        engine::GameObject* box = DefaultControls::CreateElement(bar, "Name Box", {260.0f, 80.0f});
        At(box, 390.0f, 0.0f);
        engine::Text* name = Value(box, "Name", 36.0f, {260.0f, 70.0f}, UiTheme::TEXT_MUTED);
        name->SetText("");
        controller->textUsername = name;
    }
    // Activating the bar has to stay after both branches: the controller wakes here and needs the
    // widgets assigned above.
    bar->SetActive(true);
    return controller;
}
