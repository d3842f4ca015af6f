/*
 * Builds the ready card, the pause menu and the two result screens as children of the mission
 * canvas. Each starts from `Screen`, which makes a full-size element with a card on it and leaves
 * it inactive; titles, lines and button columns are then laid out on the card at fixed distances.
 * Buttons that act on the mission go through `OnManager`, which finds the running controller at
 * the moment of the press, while Go and Resume call a component of their own screen.
 */
#include "game/scenes/mission/mission_screens.h"

#include <string>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/bonuses/price_slot.h"
#include "game/mission/game_manager.h"
#include "game/mission/pause_manager.h"
#include "game/mission/rewards_panel.h"
#include "game/presentation/game_audio.h"
#include "game/scenes/mission/hud_widgets.h"
#include "game/scenes/mission/start_screen_panel.h"

namespace {

using engine::UiTheme;

constexpr engine::Vec2 CENTRE{0.5f, 0.5f};
// Its width is also the width of every button column, see `Column`.
constexpr engine::Vec2 BUTTON_SIZE{600.0f, 130.0f};
constexpr engine::Color GOLD{1.0f, 0.80f, 0.30f, 1.0f};
constexpr engine::Color DANGER{1.0f, 0.42f, 0.36f, 1.0f};
// The ready card's size and the height of its centre over the field's centre, canvas units.
constexpr engine::Vec2 START_CARD{920.0f, 530.0f};
// With a height of 530 the card spans -720 to -190 canvas units, which is y = -7.5 to about -2 on
// the field at 96 units per world unit.
constexpr float START_CARD_CENTRE = -455.0f;

// Runs `call` on the running mission's controller, if there is one.
template <class Call>
std::function<void()> OnManager(Call call) {
    // The lookup waits for the press because the mission scene builds these screens before it
    // creates its controller. A press while none is running does nothing.
    return [call] {
        if (GameManager* manager = GameManager::Running()) {
            call(*manager);
        }
    };
}

// A full-screen element under the canvas: a shade and a centred card `cardSize` large.
engine::GameObject* Screen(engine::GameObject* canvas, const std::string& name,
                           engine::Vec2 cardSize, float shade, engine::GameObject** card) {
    engine::GameObject* screen = engine::DefaultControls::CreateElement(canvas, name);
    screen->GetComponent<engine::RectTransform>()->Stretch();
    // A shade of 0 makes no sheet at all, so the ready card leaves the field around it clear and
    // open to the pointer. Otherwise the shade is made before the panel, so that the card draws
    // over it.
    if (shade > 0.0f) {
        HudWidgets::Shade(screen, "Shade", shade);
    }
    engine::Image* panel = engine::DefaultControls::CreatePanel(screen, "Panel", cardSize);
    *card = &panel->GetGameObject();
    // The card sounds as it shows: a card held back behind the loading screen opens later.
    GameAudio::AddPanelSound(**card);
    screen->SetActive(false);
    return screen;
}

// A column under `card` that stacks its active children from `top` down.
engine::GameObject* Column(engine::GameObject* card, const std::string& name, float top,
                           float height, float spacing) {
    engine::GameObject* column = engine::DefaultControls::CreateElement(card, name);
    // Anchor and pivot are both the top middle, so `top` is the distance from the card's top edge
    // to the column's, and positions below it are negative.
    HudWidgets::Place(*column, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, {BUTTON_SIZE.x, height});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildAlignment(engine::TextAlignment::UpperCenter);
    return column;
}

constexpr engine::Vec2 TITLE_BOX{860.0f, 110.0f};

// Gives `title` the heading look and places it `top` below the card's top edge.
engine::Text* AsTitle(engine::Text* title, float top, engine::Color color) {
    // Kept apart from `Title` so that a plain label, such as the level's own title, gets the same
    // look as a translated one.
    title->SetBold(true);
    title->SetColor(color);
    HudWidgets::Place(title->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, TITLE_BOX);
    return title;
}

engine::Text* Title(engine::GameObject* card, const std::string& key, float top,
                    engine::Color color = UiTheme::TEXT) {
    return AsTitle(HudWidgets::Label(card, "Title", key, UiTheme::TITLE_SIZE, TITLE_BOX), top,
                   color);
}

// Nothing here stacks lines: a caller has to leave room by choosing `top` and `height`. On the
// ready card the hint takes 145 to 275 and the author line starts at 275.
engine::Text* Line(engine::GameObject* card, const std::string& name, const std::string& key,
                   float top, float height = 90.0f) {
    engine::Text* line = HudWidgets::Label(card, name, key, UiTheme::FONT_SIZE, {820.0f, height});
    line->SetColor(UiTheme::TEXT_MUTED);
    HudWidgets::Place(line->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top},
                      {820.0f, height});
    return line;
}

}  // namespace

engine::GameObject* MissionScreens::BuildStartScreen(engine::GameObject* canvas) {
    engine::GameObject* card = nullptr;
    engine::GameObject* screen = Screen(canvas, "Start Screen", START_CARD, 0.0f, &card);
    // The card docks low on the field, between the planets (never below y = 3 on a level)
    // and the ship waiting at its launch point; the canvas shows the field at 96 units per
    // world unit around its centre on every screen shape.
    HudWidgets::Place(*card, CENTRE, CENTRE, {0.0f, START_CARD_CENTRE}, START_CARD);
    engine::Text* heading = Title(card, "mission_start_title", 30.0f);
    // Shares the heading's box 30 below the top edge, so the two would overlap if both showed
    // text. `StartScreenPanel` gets hold of both, the heading as an object and this one as a text
    // to fill.
    engine::Text* levelTitle =
        AsTitle(HudWidgets::PlainLabel(card, "Level Title", "", UiTheme::TITLE_SIZE, TITLE_BOX),
                30.0f, UiTheme::TEXT);
    Line(card, "Hint", "mission_start_text", 145.0f, 130.0f);
    engine::Text* author = Line(card, "Author", "mission_author", 275.0f, 70.0f);
    author->SetFontSize(UiTheme::FONT_SIZE * 0.8f);
    auto* panel = screen->AddComponent<StartScreenPanel>();
    panel->heading = &heading->GetGameObject();
    panel->levelTitle = levelTitle;
    panel->card = card;
    engine::Button* go =
        HudWidgets::Button(card, "Go", "mission_go", {420.0f, 120.0f}, [panel] { panel->Hide(); });
    // Measured from the bottom edge: on the 530 tall card the button covers 380 to 500 from the
    // top, clear of the author line that ends at 345.
    HudWidgets::Place(go->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f},
                      {420.0f, 120.0f});
    return screen;
}

PauseManager* MissionScreens::BuildPauseMenu(engine::GameObject* canvas) {
    engine::GameObject* card = nullptr;
    engine::GameObject* screen = Screen(canvas, "Pause Menu", {820.0f, 1060.0f}, 0.72f, &card);
    // The component sits on the screen's root, and the mission scene registers that same object as
    // the panel the back key closes.
    auto* pause = screen->AddComponent<PauseManager>();
    Title(card, "pause_title", 50.0f);
    engine::GameObject* buttons = Column(card, "Buttons", 210.0f, 780.0f, 34.0f);
    // The mission scene looks in this column for a child named "Skip Training" and skips the
    // wiring when it finds none, so renaming that button would leave it dead without an error.
    pause->buttonsWrapper = buttons;
    HudWidgets::Button(buttons, "Resume", "pause_resume", BUTTON_SIZE,
                       [pause] { pause->TogglePause(); });
    HudWidgets::Button(buttons, "Restart", "mission_retry", BUTTON_SIZE,
                       OnManager([](GameManager& m) { m.RestartMission(); }));
    // Made without an action, because the action needs the price slot, which can only be added
    // once the button exists.
    engine::Button* abort = HudWidgets::Button(buttons, "Abort", "pause_abort", BUTTON_SIZE, {});
    abort->TargetGraphic()->SetColor(DANGER);
    // The lives an abort costs are written on the button's price slot.
    auto* price = abort->GetGameObject().AddComponent<PriceSlot>();
    price->Price = ABORT_PRICE;
    // The handler reads the price at the press and not here, so a price changed on the slot later
    // is the one that is charged.
    abort->OnClick.AddListener(
        OnManager([price](GameManager& m) { m.TryToAbortMission(price->Price); }));
    // Skipping ends the training series as finishing it does: the mission scene wires it to
    // its training.
    HudWidgets::Button(buttons, "Skip Training", "pause_skip_training", BUTTON_SIZE, {});
    HudWidgets::Button(buttons, "Quit", "mission_main_menu", BUTTON_SIZE,
                       OnManager([](GameManager& m) { m.QuitLevel(); }));
    HudWidgets::Button(buttons, "Editor", "mission_back_to_editor", BUTTON_SIZE,
                       OnManager([](GameManager& m) { m.GoToEditor(); }));
    engine::Text* warning = Line(card, "Abort Warning", "pause_abort_warning", 950.0f, 80.0f);
    warning->SetFontSize(UiTheme::FONT_SIZE * 0.7f);
    return pause;
}

engine::GameObject* MissionScreens::BuildCompletedScreen(engine::GameObject* canvas,
                                                         engine::SpriteCache* sprites) {
    engine::GameObject* card = nullptr;
    engine::GameObject* screen =
        Screen(canvas, "Mission Completed", {900.0f, 1120.0f}, 0.6f, &card);
    Title(card, "mission_completed_title", 50.0f, GOLD);
    Line(card, "Greeting", "mission_completed_text", 170.0f);
    Line(card, "Medals Caption", "mission_reward_medals", 280.0f, 70.0f);

    auto* rewards = card->AddComponent<RewardsPanel>();
    // Without a sprite cache the medal picture stays null and the rest of the screen is built as
    // usual.
    engine::SpritePtr medal = sprites != nullptr ? sprites->Load("sprites/medal.svg") : nullptr;
    rewards->medalsImage = medal;
    // Bronze, silver, gold and the star medal of a perfect mission.
    rewards->medalsColors = {
        engine::Color{0.85f, 0.55f, 0.30f, 1.0f}, engine::Color{0.80f, 0.85f, 0.93f, 1.0f},
        engine::Color{1.00f, 0.82f, 0.30f, 1.0f}, engine::Color{0.50f, 0.90f, 1.00f, 1.0f}};
    const float slot = 150.0f;
    const float gap = 30.0f;
    // Four slots would make a row of 4 * 150 + 3 * 30 = 690 units.
    const float rowWidth = MEDAL_SLOTS * slot + (MEDAL_SLOTS - 1) * gap;
    for (int i = 0; i < MEDAL_SLOTS; ++i) {
        // A corner radius of half the side turns the square into a disc, and the faint white marks
        // a slot that holds no medal yet.
        engine::Image* image = engine::DefaultControls::CreateImage(
            card, "Medal " + std::to_string(i + 1), {slot, slot},
            engine::Color{1.0f, 1.0f, 1.0f, 0.12f}, slot * 0.5f);
        image->SetPreserveAspect(true);
        // Centres the row on the card: in a row of 690 the first slot sits at -345 + 75 = -270,
        // and the next ones follow 180 apart at -90, 90 and 270.
        const float x = -rowWidth * 0.5f + slot * 0.5f + static_cast<float>(i) * (slot + gap);
        HudWidgets::Place(image->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -370.0f},
                          {slot, slot});
        // Added from left to right, so the panel's index 0 is the leftmost slot.
        rewards->medalsContainer.push_back(image);
    }
    Line(card, "Money Caption", "mission_reward_money", 560.0f, 70.0f);
    engine::Text* money = HudWidgets::PlainLabel(card, "Money", "+0", 96.0f, {600.0f, 120.0f});
    money->SetBold(true);
    money->SetColor(GOLD);
    HudWidgets::Place(money->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -630.0f},
                      {600.0f, 120.0f});
    rewards->textMoney = money;

    // Two buttons and their gap need 2 * 130 + 30 = 290 of the 300 units, and the column ends at
    // 1100 on a card 1120 tall.
    engine::GameObject* buttons = Column(card, "Buttons", 800.0f, 300.0f, 30.0f);
    HudWidgets::Button(buttons, "Next", "mission_next", BUTTON_SIZE,
                       OnManager([](GameManager& m) { m.LoadNextLevel(); }));
    HudWidgets::Button(buttons, "Main Menu", "mission_main_menu", BUTTON_SIZE,
                       OnManager([](GameManager& m) { m.QuitLevel(); }));
    return screen;
}

engine::GameObject* MissionScreens::BuildFailedScreen(engine::GameObject* canvas) {
    engine::GameObject* card = nullptr;
    engine::GameObject* screen = Screen(canvas, "Mission Failed", {900.0f, 760.0f}, 0.6f, &card);
    // The only screen here with a canvas group; on the root it spans the shade and the card
    // together.
    screen->AddComponent<engine::CanvasGroup>();
    Title(card, "mission_failed_title", 50.0f, DANGER);
    Line(card, "Reason", "mission_failed_text", 180.0f, 130.0f);
    // Starts below the reason, which ends at 310, and closes at 680 on the 760 tall card.
    engine::GameObject* buttons = Column(card, "Buttons", 380.0f, 300.0f, 30.0f);
    HudWidgets::Button(buttons, "Retry", "mission_retry", BUTTON_SIZE,
                       OnManager([](GameManager& m) { m.RestartMission(); }));
    HudWidgets::Button(buttons, "Main Menu", "mission_main_menu", BUTTON_SIZE,
                       OnManager([](GameManager& m) { m.QuitLevel(); }));
    return screen;
}
