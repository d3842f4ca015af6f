// The headless runner on the main screen: the player of a seeded record at a chosen instant,
// labels copied into the report at two moments, taps on the screen's buttons, and the scenes
// they open followed (or ending the run).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/data/date_time.h"
#include "game/sim/mission_runner.h"
#include "mission_scenario.h"

namespace {

using Quorvell::Data::DateTime;

constexpr const char* COUNTDOWN = "Main Canvas/Top Bar/Lives/Charging Time";

MissionSetup MainSetup() {
    MissionSetup setup = scenario::Setup({});
    setup.hasLevel = false;
    setup.scene = "Main";
    setup.maxSeconds = 100.0;
    return setup;
}

// Steps with a little real time for the services' workers until `done` holds.
bool StepUntil(MissionRunner& runner, const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done() && !runner.Finished(); ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        runner.Step();
    }
    return done();
}

TEST(SimMainSceneTest, CheckTheCountdownIsReadAtTwoMomentsOfTheInjectedClock) {
    MissionSetup setup = MainSetup();
    // Two lives, the recharge (a quarter of a day) ending 90 s after the run's instant.
    setup.now = DateTime::FromIso8601("2024-05-01T12:00:00Z");
    setup.user = {{"lives", 2}, {"lifeLostTime", "2024-05-01T06:01:30Z"}, {"name", "Ada"}};
    setup.reads = {{0.0, COUNTDOWN}, {1.0, COUNTDOWN}, {0.0, "Main Canvas/Name Box/Nothing"}};
    setup.maxSeconds = 1.5;
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();

    ASSERT_EQ(report.reads.size(), 3u);
    EXPECT_EQ(report.reads[0].path, COUNTDOWN);
    ASSERT_TRUE(report.reads[0].found);
    EXPECT_EQ(report.reads[0].text, " 00:01:29");
    EXPECT_FALSE(report.reads[1].found);  // the path of no label
    EXPECT_NEAR(report.reads[2].t, 1.0, 0.02);
    EXPECT_EQ(report.reads[2].text, " 00:01:28");
    EXPECT_EQ(report.player["lives"], 2);
    const auto json = report.ToJson();
    EXPECT_EQ(json["reads"][0]["text"], " 00:01:29");
    EXPECT_EQ(json["reads"][1]["missing"], true);
}

// A player the runner signs in for the first time is a new player: a full stock of lives, held
// and stored, as the game's sign-in refills a record made with none.
TEST(SimMainSceneTest, CheckANewPlayerStartsWithAFullStockOfLives) {
    MissionSetup setup = MainSetup();
    setup.maxSeconds = 0.5;
    const int livesMax = setup.gameData.main.livesMax;
    ASSERT_GT(livesMax, 0);
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    EXPECT_EQ(report.player["lives"], livesMax);
    EXPECT_EQ(runner.StoredUser().lives, livesMax);
}

TEST(SimMainSceneTest, CheckTapsWorkOnTheMainScreenAndTheScenesTheyOpenAreFollowed) {
    MissionSetup setup = MainSetup();
    setup.followScenes = true;
    MissionRunner runner(std::move(setup));
    runner.Step();
    ASSERT_TRUE(runner.Tap("Main Canvas/Logout Button"));
    runner.Step();
    // A guest is asked first; signing out anyway opens the start scene.
    ASSERT_TRUE(runner.Tap("Main Canvas/Guest Logout/Panel/Sign Out"));
    ASSERT_TRUE(StepUntil(runner, [&] { return runner.SceneName() == "Start"; }));
    runner.StepSeconds(0.5);
    EXPECT_FALSE(runner.Finished());  // following goes on in the new scene

    const SimReport report = runner.Report();
    const std::vector<SimEvent> loaded = report.EventsOf("scene-loaded");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].scene, "Main");
    EXPECT_EQ(loaded[1].scene, "Start");
    EXPECT_EQ(report.ToJson()["events"][0]["scene"], "Main");
    EXPECT_FALSE(runner.Tap("Main Canvas/Settings Button"));  // not in this scene
    EXPECT_EQ(runner.Events().back().type, "tap-missed");
}

TEST(SimMainSceneTest, CheckWithoutFollowingARunOnTheMainScreenEndsWhenAnotherSceneOpens) {
    MissionRunner runner(MainSetup());
    runner.Step();
    ASSERT_TRUE(runner.Tap("Main Canvas/Logout Button"));
    runner.Step();
    ASSERT_TRUE(runner.Tap("Main Canvas/Guest Logout/Panel/Sign Out"));
    ASSERT_TRUE(StepUntil(runner, [&] { return runner.Finished(); }));
    EXPECT_EQ(runner.SceneName(), "Start");
    EXPECT_LT(runner.Seconds(), 100.0);
    EXPECT_TRUE(runner.Report().EventsOf("scene-loaded").empty());
}

}  // namespace
