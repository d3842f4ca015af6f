/*
 * Assembles the mission screen as one canvas and returns plain pointers to its parts, which the
 * scene then wires to the ship and the controller. Helpers build the pieces of the top bar and
 * attach the component that drives each bar, while `Build` fixes the order in which things are
 * made. That order decides what draws over what among the canvas's children, so the result screens
 * and the pause menu come after the bars. The pause button is made last because its press needs
 * the finished pause menu.
 */
#include "game/scenes/mission/mission_hud.h"
#include "game/scenes/main/top_bar_view.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/bonuses/bonuses_manager.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/mission/fuel_bar.h"
#include "game/mission/pause_manager.h"
#include "game/mission/spaceships_indicator.h"
#include "game/scenes/bonuses/bonus_bar.h"
#include "game/scenes/bonuses/bonus_shop.h"
#include "game/scenes/mission/hud_widgets.h"
#include "game/scenes/mission/mission_screens.h"

namespace {

using engine::UiTheme;

constexpr engine::Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr engine::Vec2 TOP_RIGHT{1.0f, 1.0f};
constexpr engine::Color FUEL_FILL{1.0f, 0.78f, 0.24f, 1.0f};
constexpr engine::Color SHIPS_FILL{0.42f, 0.80f, 1.0f, 1.0f};
constexpr engine::Color CROSS{1.0f, 0.24f, 0.26f, 1.0f};
constexpr engine::Color NOTCH_COLOR{0.02f, 0.03f, 0.10f, 1.0f};
// Taller than the 40 unit ships bar, so a cross stands out 12 units above and below it.
constexpr float CROSS_SIZE = 64.0f;
constexpr float SLOT_NOTCH = 8.0f;
constexpr float BAR_WIDTH = 560.0f;
constexpr float BAR_BOTTOM = 48.0f;

// The round pause button with its two bars.
engine::Button* BuildPauseButton(engine::GameObject* bar, PauseManager* pause) {
    engine::Button* button = HudWidgets::Button(bar, "Pause Button", "", {132.0f, 132.0f},
                                                [pause] { pause->TogglePause(); });
    button->TargetGraphic()->SetColor(engine::Color{0.16f, 0.21f, 0.38f, 0.92f});
    HudWidgets::Place(button->GetGameObject(), TOP_LEFT, TOP_LEFT, {36.0f, -36.0f},
                      {132.0f, 132.0f});
    // The strokes are 36 units apart and 20 wide, which leaves a gap of 16 between them.
    for (float x : {-18.0f, 18.0f}) {
        engine::Image* stroke = engine::DefaultControls::CreateImage(
            &button->GetGameObject(), "Bar", {20.0f, 60.0f}, UiTheme::TEXT, 6.0f);
        stroke->GetRectTransform()->SetAnchoredPosition({x, 0.0f});
        // The strokes let the pointer through, so a press on them still reaches the button
        // beneath.
        stroke->SetRaycastTarget(false);
    }
    return button;
}

// A caption and its bar at `top` below the top edge, right-aligned.
engine::Slider* CaptionedBar(engine::GameObject* bar, const std::string& name,
                             const std::string& key, float top, float height, engine::Color fill,
                             engine::Image** fillImage) {
    engine::Text* caption = HudWidgets::Label(
        bar, name + " Caption", key, 34.0f, {BAR_WIDTH, 50.0f}, engine::TextAlignment::MiddleLeft);
    caption->SetColor(UiTheme::TEXT_MUTED);
    HudWidgets::Place(caption->GetGameObject(), TOP_RIGHT, TOP_RIGHT, {-40.0f, -top},
                      {BAR_WIDTH, 50.0f});
    engine::Slider* slider = HudWidgets::Bar(bar, name, {BAR_WIDTH, height}, fill, fillImage);
    // The caption is 50 tall, so the bar starts 2 units under it. The fuel caption at 24 puts its
    // bar at 76 to 122, and the ships caption at 136 puts its bar at 188 to 228, inside the 250
    // unit top bar.
    HudWidgets::Place(slider->GetGameObject(), TOP_RIGHT, TOP_RIGHT, {-40.0f, -top - 52.0f},
                      {BAR_WIDTH, height});
    return slider;
}

FuelBar* BuildFuelBar(engine::GameObject* bar) {
    // Filled in through `CaptionedBar`, as `FuelBar` needs the fill image besides the slider; the
    // ships bar passes null because its indicator takes no fill.
    engine::Image* fill = nullptr;
    engine::Slider* slider =
        CaptionedBar(bar, "Fuel Bar", "hud_fuel", 24.0f, 46.0f, FUEL_FILL, &fill);
    auto* fuel = slider->GetGameObject().AddComponent<FuelBar>();
    fuel->slider = slider;
    fuel->sliderFill = fill;
    return fuel;
}

SpaceshipsIndicator* BuildShipsIndicator(engine::GameObject* bar, int shipCount) {
    engine::Slider* slider =
        CaptionedBar(bar, "Ships Bar", "hud_ships", 136.0f, 40.0f, SHIPS_FILL, nullptr);
    slider->SetWholeNumbers(true);
    // At least 1, so that the slider keeps a real range and the slot width below never divides by
    // zero. With no ships the bar is one empty slot without notches or crosses.
    slider->SetMaxValue(static_cast<float>(shipCount > 0 ? shipCount : 1));
    auto* indicator = slider->GetGameObject().AddComponent<SpaceshipsIndicator>();
    indicator->sliderSpaceships = slider;
    // Three ships give slots of about 186.7 units: notches at 186.7 and 373.3, crosses in the
    // middle of the slots at 93.3, 280 and 466.7.
    const float slot = BAR_WIDTH / static_cast<float>(shipCount > 0 ? shipCount : 1);
    // Notches between the slots, so the bar shows how many ships the mission has.
    for (int i = 1; i < shipCount; ++i) {
        engine::Image* notch = engine::DefaultControls::CreateImage(
            &slider->GetGameObject(), "Notch " + std::to_string(i), {SLOT_NOTCH, 40.0f},
            NOTCH_COLOR);
        notch->SetRaycastTarget(false);
        // Anchored to the bar's left edge with the pivot in the notch's middle, so the offset is
        // the slot border itself.
        HudWidgets::Place(notch->GetGameObject(), {0.0f, 0.5f}, {0.5f, 0.5f},
                          {slot * static_cast<float>(i), 0.0f}, {SLOT_NOTCH, 40.0f});
    }
    for (int i = 0; i < shipCount; ++i) {
        engine::GameObject* cross = HudWidgets::Cross(
            &slider->GetGameObject(), "Cross " + std::to_string(i + 1), CROSS_SIZE, CROSS);
        HudWidgets::Place(*cross, {0.0f, 0.5f}, {0.5f, 0.5f},
                          {slot * (static_cast<float>(i) + 0.5f), 0.0f}, {CROSS_SIZE, CROSS_SIZE});
        // Every cross starts hidden; the indicator holds them from left to right, so an index in
        // `crosses` is the slot's number counted from 0.
        cross->SetActive(false);
        indicator->crosses.push_back(cross);
    }
    return indicator;
}

}  // namespace

MissionHudParts MissionHud::Build(engine::Scene& scene, engine::SpriteCache* sprites,
                                  int shipCount) {
    MissionHudParts parts;
    parts.canvas = engine::DefaultControls::CreateCanvas(scene, "Mission Canvas", CANVAS_ORDER);
    engine::GameObject* bar = engine::DefaultControls::CreateElement(parts.canvas, "Top Bar");
    HudWidgets::Place(*bar, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, 250.0f});
    engine::Image* backing = engine::DefaultControls::CreateImage(
        bar, "Backing", {1080.0f, 250.0f}, engine::Color{0.02f, 0.03f, 0.10f, 0.55f});
    backing->GetRectTransform()->Stretch();
    backing->SetRaycastTarget(false);

    parts.fuelBar = BuildFuelBar(bar);
    parts.shipsIndicator = BuildShipsIndicator(bar, shipCount);
    // The player's lives, medals, money and name under the mission's own bar.
    TopBarView::Build(parts.canvas, TopBarView::Layout::Strip, 306.0f);

    // The equip panel under the bonus bar: with the panel open a tap on a slot sells it back.
    parts.equipPanel = BonusShop::Build(parts.canvas, sprites);
    parts.bonusBar = BonusBar::Build(parts.canvas, sprites);
    HudWidgets::Place(parts.bonusBar->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f},
                      {0.0f, BAR_BOTTOM}, {1000.0f, BonusBar::SLOT_SIZE});
    parts.bonusContainer = engine::DefaultControls::CreateElement(parts.canvas, "Bonus Container");
    HudWidgets::Place(*parts.bonusContainer, {1.0f, 0.0f}, {1.0f, 0.0f}, {-36.0f, 250.0f},
                      {300.0f, 120.0f});
    // The press handler outlives `parts`, a local returned by value, so it captures its own copy
    // of the pointer.
    EquipBonusesPanel* panel = parts.equipPanel;
    engine::Button* equip =
        HudWidgets::Button(parts.bonusContainer, "Equip Bonus Button", "hud_equip_bonus",
                           {300.0f, 120.0f}, [panel] { panel->Show(); });
    // The button fills its container, so moving, resizing or hiding the container is enough to do
    // the same to the button.
    equip->GetGameObject().GetComponent<engine::RectTransform>()->Stretch();

    // Panels after the bar, so that they draw over it.
    parts.startScreen = MissionScreens::BuildStartScreen(parts.canvas);
    parts.completedScreen = MissionScreens::BuildCompletedScreen(parts.canvas, sprites);
    parts.failedScreen = MissionScreens::BuildFailedScreen(parts.canvas);
    parts.pauseMenu = MissionScreens::BuildPauseMenu(parts.canvas);
    // A child of the top bar although it is made after the screens, so it draws with the bar and
    // stays under them.
    parts.pauseButton = BuildPauseButton(bar, parts.pauseMenu);
    return parts;
}
