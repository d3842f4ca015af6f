/*
 * Lays out the main menu on one canvas and connects its buttons to the components that act on
 * them. Build keeps the canvas inactive while it adds the widgets, fills the fields of
 * MainScreenManager and creates the panels, and activates it at the end. BuildEntries adds the
 * optional buttons by running the hooks in MainScreenEntries, and BuildShop has the form of such a
 * hook: it builds its panel at once and returns the function that opens it.
 */
#include "game/scenes/main/main_scene.h"

#include <functional>
#include <string>
#include <vector>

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
#include "game/menus/account_link.h"
#include "game/menus/main_screen_entries.h"
#include "game/menus/main_screen_manager.h"
#include "game/menus/settings_manager.h"
#include "game/mission/levels_manager.h"
#include "game/presentation/back_navigation.h"
#include "game/presentation/popup_confirmation.h"
#include "game/scenes/bonuses/bonus_bar.h"
#include "game/scenes/bonuses/bonus_shop.h"
#include "game/scenes/main/menu_panels.h"
#include "game/scenes/main/top_bar_view.h"
#include "game/scenes/mission/hud_widgets.h"
#include "game/scenes/start/screen_kit.h"

using engine::UiTheme;

namespace {

// One optional button: its object name, text key, fallback text and the hook behind it. The hook
// is held by pointer, so its value is read when the row is built, not when the entry is listed.
struct Entry {
    const char* name;
    const char* key;
    const char* fallback;
    const MainScreenEntries::Builder* builder;
};

// The entries other screens bring, side by side on one row; an entry whose screen the game
// does not have yet is not built. Returns each built button by name.
std::vector<engine::GameObject*> BuildEntries(engine::GameObject* canvas,
                                              const std::vector<Entry>& entries, float fromTop) {
    std::vector<const Entry*> present;
    for (const Entry& entry : entries) {
        if (*entry.builder) {
            present.push_back(&entry);
        }
    }
    // Sized for all entries, not just the present ones, so that callers can index it by position;
    // an entry that is left out stays null.
    std::vector<engine::GameObject*> buttons(entries.size(), nullptr);
    const float width = 300.0f;
    const float gap = 30.0f;
    // Centre of the leftmost button, chosen so that the row is centred on 0. Three buttons span 3
    // * 330 - 30 = 960, so x starts at -480 + 150 = -330 and goes on to 0 and 330; two buttons
    // land at -165 and 165.
    float x = -(static_cast<float>(present.size()) * (width + gap) - gap) / 2.0f + width / 2.0f;
    for (const Entry* entry : present) {
        // The hook runs now, while the row is built, and may add its own objects to the canvas;
        // only the function it returns waits for the click.
        std::function<void()> open = (*entry->builder)(*canvas);
        engine::Button* button = ScreenKit::CreateButton(canvas, entry->name, entry->key,
                                                         entry->fallback, {width, 130.0f}, fromTop);
        ScreenKit::PlaceFromTop(&button->GetGameObject(), x, fromTop);
        // A hook may return an empty function; its button is then still shown, but without a
        // listener.
        if (open) {
            button->OnClick.AddListener(open);
        }
        // `present` points into `entries`, so the pointer difference gives the entry's original
        // index even when earlier entries were skipped.
        buttons[static_cast<size_t>(entry - entries.data())] = &button->GetGameObject();
        x += width + gap;
    }
    return buttons;
}

}  // namespace

std::function<void()> MainScene::BuildShop(engine::GameObject& canvas) {
    // The shop over the main screen: the bonus cards, and the bar of what is equipped (a tap
    // on a slot sells it back).
    auto* render = canvas.GetScene().GetWorld().GetSystem<engine::RenderSystem>();
    // Without a render system the shop and the bar are still built, with a null sprite cache.
    engine::SpriteCache* sprites = render != nullptr ? &render->Sprites() : nullptr;
    EquipBonusesPanel* panel = BonusShop::Build(&canvas, sprites);
    // The bar is a child of the shop panel, so it is shown and hidden together with it.
    BonusesManager* bar = BonusBar::Build(&panel->GetGameObject(), sprites);
    HudWidgets::Place(bar->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 48.0f},
                      {1000.0f, BonusBar::SLOT_SIZE});
    auto* consumer = canvas.AddComponent<BonusConsumer>();
    consumer->inMission = false;
    BonusShop::Wire(consumer, bar, panel);
    // The returned function can outlive the panel, so it holds a handle and does nothing once the
    // panel is gone.
    engine::Handle<EquipBonusesPanel> shop(panel);
    return [shop] {
        if (shop) {
            shop->Show();
        }
    };
}

void MainScene::Build(engine::SceneBuild& build) {
    engine::Scene& scene = build.GetScene();
    engine::GameObject* canvas = ScreenKit::CreateMenuScene(scene, "Main Canvas");
    canvas->SetActive(false);  // wakes once every setting is in place
    auto* screen = canvas->AddComponent<MainScreenManager>();

    TopBarView::Build(canvas, TopBarView::Layout::Full, 180.0f);

    engine::GameObject* missionBox =
        &engine::DefaultControls::CreatePanel(canvas, "Mission Box", {900.0f, 120.0f})
             ->GetGameObject();
    ScreenKit::PlaceFromTop(missionBox, 0.0f, 520.0f);
    engine::Text* missionText = ScreenKit::CreateLabel(missionBox, "Text", "main_mission_info",
                                                       "Mission", 44.0f, {860.0f, 100.0f}, 60.0f);
    // A long translation shrinks, down to size 26, to fit the box.
    missionText->SetBestFit(true);
    missionText->SetBestFitSizes(26.0f, 44.0f);
    screen->missionInfobox = missionBox;

    engine::Image* planet =
        ScreenKit::CreatePicture(canvas, "Planet", "sprites/planet.svg", {480.0f, 480.0f});
    ScreenKit::PlaceFromTop(&planet->GetGameObject(), 0.0f, 850.0f);
    engine::Image* ship =
        ScreenKit::CreatePicture(canvas, "Ship", "sprites/ship.svg", {150.0f, 150.0f});
    ScreenKit::PlaceFromTop(&ship->GetGameObject(), 0.0f, 1150.0f);

    engine::Button* play = ScreenKit::CreateButton(canvas, "Play Button", "main_play", "Play",
                                                   {640.0f, 170.0f}, 1330.0f);
    play->OnClick.AddListener([screen] { screen->Play(); });

    engine::Button* leaderboardButton = ScreenKit::CreateButton(
        canvas, "Leaderboard Button", "main_leaderboard", "Leaderboard", {470.0f, 130.0f}, 1510.0f);
    // CreateButton takes only a distance from the top, so a second placement moves the button
    // sideways. At 470 wide and 250 off centre, this pair leaves a gap of 30 in the middle.
    ScreenKit::PlaceFromTop(&leaderboardButton->GetGameObject(), -250.0f, 1510.0f);
    engine::Button* settingsButton = ScreenKit::CreateButton(
        canvas, "Settings Button", "main_settings", "Settings", {470.0f, 130.0f}, 1510.0f);
    ScreenKit::PlaceFromTop(&settingsButton->GetGameObject(), 250.0f, 1510.0f);

    // The order matters: the results are read back below by index, 1 for the editor and 2 for the
    // own levels.
    const std::vector<Entry> entries = {
        {"Shop Button", "main_shop", "Shop", &MainScreenEntries::Shop},
        {"Editor Button", "main_editor", "Editor", &MainScreenEntries::Editor},
        {"Own Levels Button", "main_own_levels", "My levels", &MainScreenEntries::OwnLevels}};
    const std::vector<engine::GameObject*> built = BuildEntries(canvas, entries, 1665.0f);
    screen->buttonEditor = built[1];
    screen->buttonOwnLevels = built[2];
    // Either button is enough, since both lead to the editor.
    screen->editorAvailable = built[1] != nullptr || built[2] != nullptr;

    engine::Button* logout = ScreenKit::CreateLinkButton(canvas, "Logout Button", "main_logout",
                                                         "Sign out", {420.0f, 100.0f}, 1810.0f);
    logout->OnClick.AddListener([screen] { screen->Logout(); });

    // The message takes the same height as the row of optional buttons, as does the notice below,
    // so both stay inactive until there is something to tell.
    engine::Text* message =
        ScreenKit::CreateText(canvas, "Message", "", 40.0f, {960.0f, 150.0f}, 1665.0f);
    message->SetColor(ScreenKit::ERROR_TEXT);
    message->GetGameObject().SetActive(false);
    screen->messageLabel = message;
    // Shown when no published mission could be drawn.
    engine::Text* noMission = ScreenKit::CreateLabel(
        canvas, "No Mission", "main_no_mission_text",
        "No mission is available right now. Try again later, or build one yourself in the editor!",
        40.0f, {960.0f, 150.0f}, 1665.0f);
    noMission->SetColor(ScreenKit::ERROR_TEXT);
    noMission->SetBestFit(true);
    noMission->SetBestFitSizes(24.0f, 40.0f);
    noMission->GetGameObject().SetActive(false);
    auto* levels = canvas->AddComponent<LevelsManager>();
    // LevelsManager gets the notice as a plain object, so showing it is a matter of activating
    // that object.
    levels->panelMaxAttempts = &noMission->GetGameObject();
    screen->levelsManager = levels;

    // The back key asks before the game quits.
    PopupConfirmation* quit = ScreenKit::CreateQuitQuestion(canvas);
    auto* back = canvas->AddComponent<BackNavigation>();
    // The question is both a panel the back key can close and, through onNothingOpen, what the key
    // brings up when no panel is open.
    back->AddPanel(quit->GetGameObject(), [quit] { quit->Disable(); });
    back->onNothingOpen = [quit] { ScreenKit::AskToQuit(*quit); };

    // The panels, over everything else; the confirmation popup over the panels.
    engine::GameObject* leaderboard = MenuPanels::BuildLeaderboard(canvas);
    leaderboardButton->OnClick.AddListener([leaderboard] { leaderboard->SetActive(true); });
    engine::GameObject* credits = MenuPanels::BuildCredits(canvas);
    AccountLink* account = MenuPanels::BuildAccountLink(canvas);
    // The account panel has to exist by now: this panel and the settings both get a pointer to it,
    // to open it from their own buttons.
    engine::GameObject* guestLogout = MenuPanels::BuildGuestLogout(canvas, screen, account);
    screen->panelGuestLogout = guestLogout;
    PopupConfirmation* popup = MenuPanels::BuildConfirmation(canvas);
    SettingsManager* settings = MenuPanels::BuildSettings(canvas, popup, screen, credits, account);
    engine::GameObject* settingsShade = &settings->GetGameObject();
    // The guest entries are brought up to date before the panel appears. The settings are loaded
    // after it is activated, on each opening, so the controls show the current values.
    settingsButton->OnClick.AddListener([settingsShade, settings, account] {
        account->ShowGuestEntries();
        settingsShade->SetActive(true);
        settings->LoadSettings();
    });
    // Later siblings are drawn on top. Credits and account were built before the settings that
    // open them and would lie underneath, so they are moved up; the confirmation goes last, to
    // cover them all.
    credits->SetAsLastSibling();
    account->GetGameObject().SetAsLastSibling();
    popup->GetGameObject().SetAsLastSibling();
    canvas->SetActive(true);
}
