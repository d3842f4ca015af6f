// The back key (Escape, the phone's back key) on every screen: in a mission it pauses and
// resumes, on a panel it goes back, and on the menus it asks before the game quits.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/mission/pause_manager.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"
#include "start_scene_fixture.h"

namespace {

constexpr const char* LOGIN = "Start Canvas/Login Panel";
constexpr const char* EMAIL_PANEL = "Start Canvas/Email Panel";
constexpr const char* START_QUIT = "Start Canvas/Quit Question";
constexpr const char* MAIN_QUIT = "Main Canvas/Quit Question";

class BackKey : public testing_support::StartSceneFixture {
protected:
    // Runs a single frame after the key, so the checks that follow demand a response within that
    // frame.
    void Back() {
        app->Input().PushBack();
        app->RunFrame();
    }
};

// Each press does one thing, depending on what is open: it closes the email panel, then raises the
// question, then dismisses it. The quit flag must stay clear throughout.
TEST_F(BackKey, OnTheStartScreenAPanelGoesBackAndNothingOpenAsksBeforeQuitting) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    Tap("Start Canvas/Login Panel/Sign-in Buttons/Email");
    ASSERT_TRUE(Shown(EMAIL_PANEL));
    Back();
    EXPECT_FALSE(Shown(EMAIL_PANEL)) << "back closes the email panel";
    EXPECT_FALSE(Shown(START_QUIT));
    Back();
    EXPECT_TRUE(Shown(START_QUIT)) << "with nothing open back asks before quitting";
    Back();
    EXPECT_FALSE(Shown(START_QUIT)) << "back on the question is cancel";
    EXPECT_FALSE(app->IsQuitting());
}

TEST_F(BackKey, OnTheMainScreenBackAsksAndConfirmingQuits) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    Tap("Start Canvas/Login Panel/Sign-in Buttons/Anonymous");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Main"; }));
    // The condition never holds, so this spends the whole limit letting the new scene settle. Its
    // result is ignored on purpose.
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(Shown(MAIN_QUIT));
    Back();
    ASSERT_TRUE(Shown(MAIN_QUIT));
    EXPECT_EQ(TextOf(std::string(MAIN_QUIT) + "/Panel/Question"), "Leave the game?");
    Tap(std::string(MAIN_QUIT) + "/Panel/Cancel");
    EXPECT_FALSE(Shown(MAIN_QUIT));
    EXPECT_FALSE(app->IsQuitting());
    // Cancelling must leave the question usable, so it is raised a second time before Confirm ends
    // the game.
    Back();
    Tap(std::string(MAIN_QUIT) + "/Panel/Confirm");
    EXPECT_TRUE(app->IsQuitting());
}

TEST(BackKeyMission, InAMissionBackPausesAndOnThePauseMenuResumes) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.routes = {scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    // Waits until the ship is under way, so the pause interrupts a real flight.
    ASSERT_TRUE(runner.StepUntil([&] { return runner.Ship()->IsMoving; }, 15.0));
    runner.App().Input().PushBack();
    runner.Step();
    EXPECT_TRUE(PauseManager::GamePaused);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // With the time scale at 0, a step must still handle input, or the pause could never be left
    // by the key.
    runner.App().Input().PushBack();
    runner.Step();
    EXPECT_FALSE(PauseManager::GamePaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The landing shows that the flight really goes on after resuming, beyond the flag and time
    // scale being put back.
    ASSERT_TRUE(runner.StepUntil([&] { return scenario::Count(runner, "landing") == 1; }, 10.0));
}

TEST(BackKeyMission, OnAResultScreenBackGoesToTheMainMenu) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    // Each entry is one ship's route, so three ships can fly the same path.
    setup.routes = {scenario::RouteToPlanet(), scenario::RouteToPlanet(),
                    scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    ASSERT_EQ(report.outcome, "completed");
    engine::SceneManager& scenes = runner.App().GetWorld().Scenes();
    engine::GameObject* completed = scenes.ActiveScene()->Find("Mission Canvas/Mission Completed");
    ASSERT_NE(completed, nullptr);
    // The outcome can be known before its screen is up, so the mission is stepped for up to 300
    // frames, 5 s at sixty a second. A press before the screen shows would not test it.
    for (int frame = 0; frame < 300 && !completed->ActiveInHierarchy(); ++frame) {
        runner.Step();
    }
    ASSERT_TRUE(completed->ActiveInHierarchy());
    runner.App().Input().PushBack();
    // The key is pushed once, and the change of scene may take several frames. The loop stops at
    // "Main" or after 300 steps, and the check below tells the two apart.
    for (int frame = 0; frame < 300 && scenes.ActiveSceneName() != "Main"; ++frame) {
        runner.Step();
    }
    EXPECT_EQ(scenes.ActiveSceneName(), "Main");
}

}  // namespace
