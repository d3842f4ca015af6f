// The ready card that opens a mission names the level being played, and shows for a level
// that holds records the game cannot place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/log_capture.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/scenes/mission/start_screen_panel.h"
#include "mission_scenario.h"

namespace {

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
        auto* card =
            runner.App().GetWorld().Scenes().ActiveScene()->FindObjectOfType<StartScreenPanel>(
                true);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->levelTitle, nullptr);
        ASSERT_NE(card->heading, nullptr);
        EXPECT_TRUE(card->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(card->levelTitle->GetGameObject().ActiveSelf(), c.named);
        EXPECT_EQ(card->heading->ActiveSelf(), !c.named);
        EXPECT_EQ(card->levelTitle->GetText(), c.title);
    }
}

TEST(MissionStartScreenTest, ALevelWithAnUnknownObjectTypeIsStillReady) {
    // Two records of a type no template has, between placed objects.
    Quorvell::Data::LevelData level = scenario::Level({
        scenario::Object("wormhole", "w1", -2.0f, 0.0f),
        scenario::Object("asteroid", "rock", 3.0f, 0.0f),
        scenario::Object("wormhole", "w2", 2.0f, 0.0f),
    });
    const engine_test::LogCapture errors(engine::LogLevel::Error);
    MissionRunner runner(scenario::Setup(level));
    runner.StepSeconds(0.5);
    auto* card =
        runner.App().GetWorld().Scenes().ActiveScene()->FindObjectOfType<StartScreenPanel>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetGameObject().ActiveInHierarchy()) << "the level never became ready";
    EXPECT_EQ(runner.Manager()->TotalLevelObjects(), 2) << "the planet and the asteroid";
    EXPECT_EQ(runner.Manager()->GetLevelObjects().size(), 2u);
    EXPECT_EQ(std::count_if(errors.Lines().begin(), errors.Lines().end(),
                            [](const std::string& line) {
                                return line.find("\"wormhole\"") != std::string::npos;
                            }),
              1)
        << "the unknown type is named once";
    scenario::WaitForShip(runner);
}

}  // namespace
