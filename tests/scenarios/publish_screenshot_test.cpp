// Pictures of publishing and of the player's own levels, in English and Italian, narrow and
// wide: the offer after a landing, the title card, the note of success, and the list of the
// player's levels on the main screen. The files stay in QUORVELL_KEEP_PICTURES when it is set,
// for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "editor_scenario.h"
#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/input_field.h"
#include "game/editor/publish/level_publisher.h"
#include "kept_pictures.h"
#include "main_scene_fixture.h"
#include "services/settings/temp_folder.h"
#include "text_fit.h"

namespace {

namespace fs = std::filesystem;

using scenario::PictureFolder;
using scenario::PictureName;

using Shot = std::tuple<std::string, int>;

// Each case is one pair of language and window width. The height isn't a parameter, because the
// test derives it from the width.
class PublishScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(PublishScreenshotTest, ThePublishingPanelsAreDrawnInTheirLanguageAndFit) {
    const std::string language = std::get<0>(GetParam());
    const int width = std::get<1>(GetParam());
    // The narrow window is 400 by 900 and the wide one 720 by 1280, so the panels are measured in
    // two different proportions.
    const int height = width == 400 ? 900 : 1280;
    EditorSetup setup = editor_scenario::Setup();
    setup.language = language;
    setup.width = width;
    setup.height = height;
    setup.draw = true;
    EditorRunner runner(std::move(setup));
    ASSERT_NE(runner.Place("switch", {2.0f, -1.0f}), nullptr);
    SimRoute route;
    // The target is read from the level that was built, so the route follows the planet wherever
    // this window size puts it. With several planets the last one would win, and with none the
    // route would stay empty.
    for (const auto& record : runner.BuiltLevel().levelObjects) {
        if (record.type == "planet") {
            route = {{0.0f, -4.0f}, {record.transform.posX.at(0), record.transform.posY.at(0)}};
        }
    }
    // Has to be set before the flight starts. The 30 seconds given below are then only an upper
    // limit.
    runner.StopFlightsAtLanding(true);
    const SimReport flight = runner.TestFlight({route}, 30.0);
    ASSERT_EQ(flight.landings, 1);
    engine::Scene* scene = runner.App().GetWorld().Scenes().ActiveScene();
    LevelPublisher* publisher = scene->FindObjectOfType<LevelPublisher>(true);
    ASSERT_NE(publisher, nullptr);

    // Declared before the folder and the lambda that use it, so it outlives every picture taken
    // below.
    const testing_support::TempFolder temp;
    const fs::path folder = PictureFolder(temp);
    // Runs two frames first, so that a panel opened just before the call is up and laid out when
    // it is measured. An ASSERT in here leaves only the lambda: the test goes on to its next
    // picture and still ends as failed.
    const auto picture = [&](const std::string& what, const char* panelPath) {
        runner.Frames(2);
        engine::GameObject* panel = scene->Find(panelPath);
        ASSERT_NE(panel, nullptr) << panelPath;
        ASSERT_TRUE(panel->ActiveInHierarchy()) << what << " is not showing";
        for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>()) {
            EXPECT_EQ(scenario::Overflow(*text), "") << what;
        }
        // A text that overflows is reported without stopping, so the picture that shows the
        // overflow is still saved.
        ASSERT_TRUE(
            runner.Screenshot((folder / PictureName(what, language, width, height)).string()));
    };
    picture("publish-offer", "Mission Canvas/Publish Panel");
    publisher->CheckInputNameStep();
    publisher->inputName->SetText(language == "it" ? "Intorno all'interruttore"
                                                   : "Around the switch");
    picture("publish-title", "Mission Canvas/Title Panel");
    bool answered = false;
    // Subscribed before Publish so that the answer can't be missed. It is declared after the flag
    // it writes to, and so is destroyed before it.
    engine::Subscription done =
        publisher->OnPublished.Subscribe([&answered](int) { answered = true; });
    publisher->Publish();
    ASSERT_TRUE(editor_scenario::WaitFor(runner, [&answered] { return answered; }));
    picture("publish-success", "Mission Canvas/Published Panel");
}

// Two languages by two widths make four cases.
INSTANTIATE_TEST_SUITE_P(LanguagesAndWindows, PublishScreenshotTest,
                         ::testing::Combine(::testing::Values("en", "it"),
                                            ::testing::Values(400, 720)));

// The parameter comes through WithParamInterface because the main scene fixture already brings the
// test base class. TestWithParam would add that base a second time.
class OwnLevelsScreenshotTest : public testing_support::MainSceneFixture,
                                public ::testing::WithParamInterface<Shot> {};

TEST_P(OwnLevelsScreenshotTest, ThePlayersLevelsAreListedNewestFirstInTheirLanguage) {
    const auto& [language, width] = GetParam();
    const int height = width == 400 ? 900 : 1280;
    // The first start provides the signed-in player and the store to fill. The list itself is
    // checked after a second start.
    Launch(true, width, height);
    PlayerPrefsManager::SetLocale(language);
    PlayerPrefsManager::SetTrainingsCompleted(6);
    const std::string me = AuthManager::CurrentUserId;
    // Takes the level by value to add the current player as its author, then runs the application
    // until the store has confirmed the write.
    auto seed = [&](const char* id, nlohmann::json level) {
        level["author"] = me;
        bool written = false;
        store->SetDocument(store->Collection("levels").Document(id), level,
                           [&](const services::ServiceResult&) { written = true; });
        ASSERT_TRUE(RunUntil([&] { return written; }));
    };
    // The older level is written first and has the lower number, so a list left in order of
    // writing or of number would fail the title check below.
    seed("41", {{"title", "Asteroid Alley"},
                {"updatedOn", "2024-05-01T10:00:00.000Z"},
                {"memoryUsed", 6},
                {"memoryTotal", 10},
                {"winnings", 2},
                {"fails", 5}});
    seed("42", {{"title", "Moon Gate"},
                {"updatedOn", "2024-06-12T10:00:00.000Z"},
                {"memoryUsed", 4},
                {"memoryTotal", 10},
                {"memoryAdded", 2},
                {"winnings", 3},
                {"fails", 1}});
    user = AuthManager::CurrentUser;
    // Matches the two levels written above. It is set between the two starts, so the second one
    // begins with this count.
    user.missionsCreated = 2;
    Stop();
    Launch(true, width, height);
    Tap("Main Canvas/Own Levels Button");
    RunSeconds(0.5);
    const std::string list = "Main Canvas/Own Levels Panel/Panel/Levels";
    ASSERT_TRUE(Shown(list));
    engine::GameObject* rows = Find(list);
    ASSERT_EQ(rows->Children().size(), 2u);
    EXPECT_EQ(TextOf(list + "/Level Slot/Open Button/Title"), "Moon Gate");
    // The total includes the added memory: 4 used of 10 + 2 gives 4/12.
    EXPECT_EQ(TextOf(list + "/Level Slot/Open Button/Memory"),
              language == "it" ? "Memoria: 4/12" : "Memory: 4/12");
    // Won flights out of all flights: 3 won and 1 failed gives 3/4.
    EXPECT_EQ(TextOf(list + "/Level Slot/Open Button/Flights"),
              language == "it" ? "Voli: 3/4" : "Flights: 3/4");
    // The day comes first in both languages, so 2024-06-12 is shown as 12/06/2024.
    EXPECT_EQ(TextOf(list + "/Level Slot/Open Button/Date"), "12/06/2024");
    EXPECT_EQ(TextOf("Main Canvas/Own Levels Panel/Panel/Info"),
              "2/" + std::to_string(user.editorLevelsMax));
    const testing_support::TempFolder temp;
    ASSERT_TRUE(app->SaveScreenshot(
        (PictureFolder(temp) / PictureName("own-levels", language, width, height)).string()));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWindows, OwnLevelsScreenshotTest,
                         ::testing::Combine(::testing::Values("en", "it"),
                                            ::testing::Values(400, 720)));

}  // namespace
