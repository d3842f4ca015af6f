// The ready card that opens a mission names the level being played.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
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

}  // namespace
