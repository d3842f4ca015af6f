#include "game/scenes/main/main_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/bonuses_manager.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/mission/levels_manager.h"
#include "game/presentation/back_navigation.h"
#include "game/presentation/popup_confirmation.h"
#include "game/scenes/bonuses/bonus_bar.h"
#include "game/scenes/bonuses/bonus_shop.h"
#include "game/scenes/main/main_screen.h"
#include "game/scenes/mission/hud_widgets.h"
#include "game/scenes/start/screen_kit.h"

using engine::UiTheme;

namespace {

// One counter of the top bar: a caption above a large value; returns the value.
engine::Text* Counter(engine::GameObject* bar, const char* name, const char* key,
                      const char* fallback, float x, engine::Color color) {
    engine::GameObject* cell = engine::DefaultControls::CreateElement(bar, name, {300.0f, 200.0f});
    ScreenKit::PlaceFromTop(cell, x, 100.0f);
    ScreenKit::CreateLabel(cell, "Caption", key, fallback, 34.0f, {300.0f, 60.0f}, 50.0f)
        ->SetColor(UiTheme::TEXT_MUTED);
    engine::Text* value =
        ScreenKit::CreateText(cell, "Value", "0", 64.0f, {300.0f, 100.0f}, 130.0f);
    value->SetBold(true);
    value->SetColor(color);
    return value;
}

}  // namespace

void MainScene::BuildShop(engine::GameObject* canvas, engine::SpriteCache* sprites) {
    // The shop over the main screen: the bonus cards, and the bar of what is equipped (a tap
    // on a slot sells it back).
    EquipBonusesPanel* panel = BonusShop::Build(canvas, sprites);
    BonusesManager* bar = BonusBar::Build(&panel->GetGameObject(), sprites);
    HudWidgets::Place(bar->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 48.0f},
                      {1000.0f, BonusBar::SLOT_SIZE});
    auto* consumer = canvas->AddComponent<BonusConsumer>();
    consumer->inMission = false;
    BonusShop::Wire(consumer, bar, panel);
    engine::Button* open = ScreenKit::CreateButton(canvas, "Shop Button", "main_shop", "Shop",
                                                   {420.0f, 120.0f}, 1725.0f);
    open->OnClick.AddListener([panel] { panel->Show(); });
}

void MainScene::Build(engine::SceneBuild& build) {
    engine::Scene& scene = build.GetScene();
    engine::GameObject* canvas = ScreenKit::CreateMenuScene(scene, "Main Canvas");
    auto* screen = canvas->AddComponent<MainScreen>();

    engine::GameObject* bar =
        &engine::DefaultControls::CreatePanel(canvas, "Top Bar", {1000.0f, 240.0f})
             ->GetGameObject();
    ScreenKit::PlaceFromTop(bar, 0.0f, 180.0f);
    screen->livesLabel =
        Counter(bar, "Lives", "topbar_lives", "Lives", -320.0f, ScreenKit::ERROR_TEXT);
    screen->medalsLabel = Counter(bar, "Medals", "topbar_medals", "Medals", 0.0f, ScreenKit::GOLD);
    screen->moneyLabel = Counter(bar, "Money", "topbar_money", "Credits", 320.0f, UiTheme::TEXT);

    engine::Text* name = ScreenKit::CreateText(canvas, "Pilot Name", "", UiTheme::TITLE_SIZE,
                                               {1000.0f, 120.0f}, 420.0f);
    name->SetBold(true);
    screen->nameLabel = name;

    engine::Image* planet =
        ScreenKit::CreatePicture(canvas, "Planet", "sprites/planet.svg", {620.0f, 620.0f});
    ScreenKit::PlaceFromTop(&planet->GetGameObject(), 0.0f, 880.0f);
    engine::Image* ship =
        ScreenKit::CreatePicture(canvas, "Ship", "sprites/ship.svg", {170.0f, 170.0f});
    ScreenKit::PlaceFromTop(&ship->GetGameObject(), 0.0f, 1300.0f);

    screen->playButton = ScreenKit::CreateButton(canvas, "Play Button", "main_play", "Play",
                                                 {640.0f, 170.0f}, 1540.0f);
    engine::Text* message =
        ScreenKit::CreateText(canvas, "Message", "", 40.0f, {960.0f, 130.0f}, 1850.0f);
    message->SetColor(ScreenKit::ERROR_TEXT);
    message->GetGameObject().SetActive(false);
    screen->messageLabel = message;

    // Shown when no published mission could be drawn.
    engine::Text* noMission = ScreenKit::CreateLabel(
        canvas, "No Mission", "main_no_mission_text",
        "No mission is available right now. Try again later, or build one yourself in the editor!",
        40.0f, {960.0f, 130.0f}, 1850.0f);
    noMission->SetColor(ScreenKit::ERROR_TEXT);
    noMission->GetGameObject().SetActive(false);
    auto* levels = canvas->AddComponent<LevelsManager>();
    levels->panelMaxAttempts = &noMission->GetGameObject();
    screen->levelsManager = levels;

    // The back key asks before the game quits.
    PopupConfirmation* quit = ScreenKit::CreateQuitQuestion(canvas);
    auto* back = canvas->AddComponent<BackNavigation>();
    back->AddPanel(quit->GetGameObject(), [quit] { quit->Disable(); });
    back->onNothingOpen = [quit] { quit->Show(); };
    auto* render = scene.GetWorld().GetSystem<engine::RenderSystem>();
    BuildShop(canvas, render != nullptr ? &render->Sprites() : nullptr);
}
