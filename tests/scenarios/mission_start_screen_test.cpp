// The ready card that opens a mission names the level being played, shows for a level that
// holds records the game cannot place, leaves the planet and the waiting ship in sight, and
// shows only once the loading screen is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/app/loading_screen.h"
#include "engine/app/scene_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/log_capture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/objects/level_object.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/mission/mission_scene.h"
#include "game/scenes/mission/start_screen_panel.h"
#include "game/sim/mission_content.h"
#include "mission_scenario.h"

namespace {

// Searches the scene that is active at the moment of the call, so after a reload it has to be
// called again; null when that scene has no panel.
StartScreenPanel* ReadyCard(MissionRunner& runner) {
    return runner.App().GetWorld().Scenes().ActiveScene()->FindObjectOfType<StartScreenPanel>(true);
}

// Runs one mission with a title and one without: exactly one of the title and the general heading
// may be switched on.
TEST(MissionStartScreenTest, TheReadyCardNamesTheLevelOrFallsBackToTheGeneralHeading) {
    struct Case {
        std::string title;
        bool named;
    };
    for (const Case& c : {Case{"Lighthouse", true}, Case{"", false}}) {
        SCOPED_TRACE("title \"" + c.title + "\"");
        Quorvell::Data::LevelData level = scenario::Level();
        level.title = c.title;
        MissionRunner runner(scenario::Setup(level));
        runner.StepSeconds(0.5);
        StartScreenPanel* card = ReadyCard(runner);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->levelTitle, nullptr);
        ASSERT_NE(card->heading, nullptr);
        EXPECT_TRUE(card->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(card->levelTitle->GetGameObject().ActiveSelf(), c.named);
        EXPECT_EQ(card->heading->ActiveSelf(), !c.named);
        // Holds for the unnamed level too: its hidden title must be empty and not keep some
        // placeholder text.
        EXPECT_EQ(card->levelTitle->GetText(), c.title);
    }
}

// Records that cannot be placed must not hold up the start: the mission has to count only what it
// placed, and still show the card and ready the ship.
TEST(MissionStartScreenTest, ALevelWithAnUnknownObjectTypeIsStillReady) {
    // Two records of a type no template has, between placed objects.
    Quorvell::Data::LevelData level = scenario::Level({
        scenario::Object("wormhole", "w1", -2.0f, 0.0f),
        scenario::Object("asteroid", "rock", 3.0f, 0.0f),
        scenario::Object("wormhole", "w2", 2.0f, 0.0f),
    });
    // Created before the runner, so that errors logged while the level is being built are captured
    // as well.
    const engine_test::LogCapture errors(engine::LogLevel::Error);
    MissionRunner runner(scenario::Setup(level));
    runner.StepSeconds(0.5);
    auto* card =
        runner.App().GetWorld().Scenes().ActiveScene()->FindObjectOfType<StartScreenPanel>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetGameObject().ActiveInHierarchy()) << "the level never became ready";
    // The level has four records, the planet that `Level` adds and the three above; without the
    // two wormholes, two remain.
    EXPECT_EQ(runner.Manager()->TotalLevelObjects(), 2) << "the planet and the asteroid";
    EXPECT_EQ(runner.Manager()->GetLevelObjects().size(), 2u);
    // Two records share the unknown type, yet one line is expected: the error is reported per
    // type, not per record.
    EXPECT_EQ(std::count_if(errors.Lines().begin(), errors.Lines().end(),
                            [](const std::string& line) {
                                return line.find("\"wormhole\"") != std::string::npos;
                            }),
              1)
        << "the unknown type is named once";
    // A visible card alone does not prove the mission can be played, so the ship must become ready
    // too.
    scenario::WaitForShip(runner);
}

// A renderer's box on the screen, pixels from the top left.
engine::PixelRect OnScreen(const engine::Camera& camera, const engine::Bounds& bounds) {
    // World y grows upwards and screen y downwards, so the top left corner pairs the smallest x
    // with the largest y. Pairing Min with Min would give a negative height and break `Overlap`.
    const engine::Vec2 a = camera.WorldToScreenPoint({bounds.Min().x, bounds.Max().y, 0.0f});
    const engine::Vec2 b = camera.WorldToScreenPoint({bounds.Max().x, bounds.Min().y, 0.0f});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Rectangles that only touch do not overlap: with one spanning x 0 to 10 and the other starting at
// x 10, the test 10 < 10 fails.
bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Position and size as text for the failure messages.
std::string Describe(const engine::PixelRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) +
           " x " + std::to_string(r.height);
}

// Measures the card, the ship's hull and the planet in screen pixels on every bundled level, at a
// narrow and a wider portrait size. The levels are read from their folders, so a newly added one
// is covered without touching this test.
TEST(MissionStartScreenTest, TheReadyCardLeavesThePlanetAndTheWaitingShipInSightOnEveryLevel) {
    struct Screen {
        int width;
        int height;
    };
    for (const std::filesystem::path& file : scenario::BundledLevels()) {
        for (const Screen screen : {Screen{400, 900}, Screen{720, 1280}}) {
            SCOPED_TRACE(file.filename().string() + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            MissionSetup setup = scenario::Setup(MissionContent::LoadLevel(file));
            setup.width = screen.width;
            setup.height = screen.height;
            MissionRunner runner(std::move(setup));
            // The hull is measured where the ship waits, so the ship has to arrive there first;
            // the card must still be showing at that point.
            scenario::WaitForShip(runner);
            StartScreenPanel* panel = ReadyCard(runner);
            ASSERT_NE(panel, nullptr);
            ASSERT_NE(panel->card, nullptr);
            ASSERT_TRUE(panel->card->ActiveInHierarchy());
            ASSERT_NE(runner.Camera(), nullptr);
            const engine::PixelRect card =
                panel->card->GetComponent<engine::RectTransform>()->ScreenRect();
            // A card without height has not been laid out, and finding no overlap with it would
            // prove nothing.
            ASSERT_GT(card.height, 0.0f);

            const auto* hull = runner.Ship()->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(hull, nullptr);
            // Covers the sprite on the ship's own object; anything drawn by its children is not
            // part of this box.
            const engine::PixelRect ship = OnScreen(*runner.Camera(), hull->GetBounds());
            EXPECT_FALSE(Overlap(card, ship))
                << "the card " << Describe(card) << " covers the ship " << Describe(ship);
            int planets = 0;
            for (LevelObject* object : runner.Manager()->GetLevelObjects()) {
                // Objects without level data are skipped before their type is read.
                if (object->Data() == nullptr || object->Data()->type != "planet") {
                    continue;
                }
                ++planets;
                const auto* sprite = object->GetComponent<engine::SpriteRenderer>();
                ASSERT_NE(sprite, nullptr);
                const engine::PixelRect planet = OnScreen(*runner.Camera(), sprite->GetBounds());
                EXPECT_FALSE(Overlap(card, planet))
                    << "the card " << Describe(card) << " covers the planet " << Describe(planet);
            }
            // Guards the loop above: if no planet were found, no overlap would have been checked
            // and the test would pass for nothing.
            EXPECT_EQ(planets, 1);
        }
    }
}

// Reloads the mission behind the loading screen and watches every step until the card has appeared
// and the screen has gone. What happens in between is remembered in flags, since a single wrong
// frame must be enough to fail.
TEST(MissionStartScreenTest, TheReadyCardWaitsUntilTheLoadingScreenIsGone) {
    MissionRunner runner(scenario::Setup(scenario::Level()));
    runner.Step();
    engine::World& world = runner.App().GetWorld();
    GameScenes::EnsureSceneLoader(world);
    // The loader sits in the persistent scene, so this pointer can be used throughout while the
    // mission scene is replaced.
    auto* loader = world.Scenes().PersistentScene().FindObjectOfType<engine::SceneLoader>(true);
    ASSERT_NE(loader, nullptr);
    // The mission is loaded again, this time behind the loading screen, as the game does.
    ASSERT_TRUE(loader->LoadScene(MissionScene::NAME));
    bool cardSeen = false;
    bool seenThroughTheLoadingScreen = false;
    bool loadingScreenOverTheNewMission = false;
    // The result is not checked here; if five seconds run out, the expectations below decide from
    // the flags what was missed.
    runner.StepUntil(
        [&] {
            // Until loading is over, `ReadyCard` could find the old mission's card and count it as
            // seen too early.
            if (loader->IsLoading()) {
                return false;  // the old mission is still the one shown, under a full screen
            }
            StartScreenPanel* panel = ReadyCard(runner);
            // The new scene may not have its panel or card yet, so both are checked before asking
            // whether the card is active.
            const bool shown =
                panel != nullptr && panel->card != nullptr && panel->card->ActiveInHierarchy();
            const bool loading = loader->Screen().IsShown();
            // Flags are only ever raised, so a state that lasted one step is still known at the
            // end.
            loadingScreenOverTheNewMission =
                loadingScreenOverTheNewMission || (loading && panel != nullptr);
            seenThroughTheLoadingScreen = seenThroughTheLoadingScreen || (shown && loading);
            cardSeen = cardSeen || shown;
            // Seeing the card is not enough to stop: the loading screen must be gone as well, so
            // that an overlap of the two is observed and not cut short.
            return cardSeen && !loading;
        },
        5.0);
    // Without this, a loading screen that vanished before the new mission existed would satisfy
    // the last check without testing anything.
    EXPECT_TRUE(loadingScreenOverTheNewMission) << "the screen fades out over the new mission";
    EXPECT_TRUE(cardSeen);
    EXPECT_FALSE(seenThroughTheLoadingScreen);
}

}  // namespace
