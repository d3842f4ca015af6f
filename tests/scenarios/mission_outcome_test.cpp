// How a mission ends on the real scene: crashes, an empty tank, the reward of a completed
// mission, the fail of one without landings, and the editor's test flights that never end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/tween/log_capture.h"
#include "engine/ui/canvas_group.h"
#include "game/auth/auth_manager.h"
#include "game/core/utils.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/mission/spaceships_indicator.h"
#include "mission_scenario.h"
#include "services/settings/temp_folder.h"

namespace {

using scenario::Count;

// A level whose straight route from the ship to the planet runs into an asteroid; routes that
// swing out to the right go round it.
Quorvell::Data::LevelData BlockedLevel() {
    return scenario::Level({scenario::Object("asteroid", "rock", 0.0f, -2.0f)});
}

const SimRoute INTO_THE_ROCK = scenario::RouteToPlanet();
const SimRoute ROUND_THE_ROCK = {{2.2f, -5.0f}, {2.2f, 1.0f}, {0.0f, 5.0f}};

TEST(MissionOutcomeTest, FlyingIntoAnAsteroidDestroysTheShipWithAnExplosion) {
    MissionSetup setup = scenario::Setup(BlockedLevel());
    setup.routes = {INTO_THE_ROCK};
    MissionRunner runner(std::move(setup));
    ASSERT_TRUE(runner.StepUntil([&] { return Count(runner, "destroyed") > 0; }, 15.0));
    EXPECT_EQ(runner.Events().back().cause, "obstacle");
    EXPECT_FALSE(runner.Ship()->IsAlive() && runner.Ship()->IsMoving);
    EXPECT_EQ(scenario::ActiveCopies(runner, "explosion"), 1);
    // The crashed ship stopped short of the rock, well below the planet.
    EXPECT_LT(runner.Ship()->GetTransform().Position().y, -2.0f);
    runner.StepSeconds(3.0);
    EXPECT_EQ(Count(runner, "landing"), 0);
    EXPECT_EQ(runner.Ship()->Lives, 2);
    EXPECT_TRUE(runner.Ship()->IsValid()) << "the next ship is reset after the loss";
}

TEST(MissionOutcomeTest, AnEmptyTankCostsTheFlyingShipAndThenTheNextAtOnce) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    // Two burn steps of 5 empty a tank of 10 a tenth of a second into the flight.
    setup.gameData.mission.spaceship.fuel.total = 10;
    setup.gameData.mission.spaceship.fuel.fuelOnLanding = 0;
    setup.routes = {scenario::RouteToPlanet(), scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    const std::vector<SimEvent> losses = report.EventsOf("destroyed");
    ASSERT_GE(losses.size(), 2u);
    EXPECT_EQ(losses[0].cause, "fuel");
    EXPECT_EQ(losses[1].cause, "empty-tank");
    EXPECT_EQ(report.fuel, 0.0);
    EXPECT_EQ(Count(report, "landing"), 0);
    // The second ship never took off: it was lost as its route touched the planet.
    EXPECT_EQ(Count(report, "flight-started"), 1);
    EXPECT_EQ(scenario::ActiveCopies(runner, "explosion"), 0) << "no explosion for fuel";
}

TEST(MissionOutcomeTest, ThreeShipsOneLandedPayTheRewardForOneLandingScaledByTheFailRatio) {
    Quorvell::Data::LevelData level = BlockedLevel();
    level.winnings = 3;
    level.fails = 1;  // failed in a quarter of its plays: the reward is paid 2.5 times
    MissionSetup setup = scenario::Setup(level);
    setup.routes = {ROUND_THE_ROCK, INTO_THE_ROCK, INTO_THE_ROCK};
    MissionRunner runner(std::move(setup));
    const int moneyBefore = AuthManager::CurrentUser.moneyTotal;
    const SimReport report = runner.Run();
    ASSERT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.landings, 1);
    EXPECT_EQ(report.losses, 2);
    EXPECT_EQ(report.shipsLeft, 0);
    EXPECT_EQ(report.gainMedals, 1);
    EXPECT_EQ(report.gainMoney, 25);  // 10 for one landing × 2.5
    EXPECT_EQ(report.moneyTotal, moneyBefore + 25);
    EXPECT_EQ(report.medalsTotal, 1);
    EXPECT_EQ(report.winnings, 4);
    EXPECT_EQ(report.fails, 1);
    EXPECT_EQ(AuthManager::CurrentUser.missionsCompleted, 1);
    // The completed screen shows the reward.
    ASSERT_NE(runner.Manager()->panelMissionCompleted, nullptr);
    EXPECT_TRUE(runner.Manager()->panelMissionCompleted->ActiveInHierarchy());
    EXPECT_FALSE(runner.Manager()->panelMissionFailed->ActiveInHierarchy());
}

TEST(MissionOutcomeTest, AMissionWithoutALandingCountsAFailAndShowsTheFailedScreen) {
    Quorvell::Data::LevelData level = BlockedLevel();
    level.winnings = 2;
    level.fails = 5;
    MissionSetup setup = scenario::Setup(level);
    setup.routes = {INTO_THE_ROCK, INTO_THE_ROCK, INTO_THE_ROCK};
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    ASSERT_EQ(report.outcome, "failed");
    EXPECT_EQ(report.losses, 3);
    EXPECT_EQ(report.fails, 6);
    EXPECT_EQ(report.winnings, 2);
    EXPECT_EQ(report.gainMoney, 0);
    EXPECT_EQ(AuthManager::CurrentUser.missionsFailed, 1);
    EXPECT_TRUE(runner.Manager()->panelMissionFailed->ActiveInHierarchy());
    EXPECT_FALSE(runner.Manager()->panelMissionCompleted->ActiveInHierarchy());
    EXPECT_EQ(Count(report, "mission-failed"), 1);
}

TEST(MissionOutcomeTest, AMissionDecidedAsTheTimeRunsOutIsReportedWithItsSavedResult) {
    // The moment the last ship is lost, from a run with time to spare.
    const auto lossesOnly = [](double maxSeconds) {
        MissionSetup setup = scenario::Setup(BlockedLevel());
        setup.routes = {INTO_THE_ROCK, INTO_THE_ROCK, INTO_THE_ROCK};
        if (maxSeconds > 0.0) {
            setup.maxSeconds = maxSeconds;
        }
        return MissionRunner(std::move(setup)).Run();
    };
    const SimReport full = lossesOnly(0.0);
    const std::vector<SimEvent> losses = full.EventsOf("destroyed");
    ASSERT_EQ(losses.size(), 3u);

    // Time runs out in the very frame the mission is decided (once the last explosion has
    // played), before the store has answered.
    const double decided = losses.back().t + Spaceship::LAST_LOSS_WAIT_TIME;
    const SimReport report = lossesOnly(decided);
    EXPECT_EQ(report.outcome, "failed");
    EXPECT_EQ(report.fails, 1);
    EXPECT_EQ(Count(report, "mission-failed"), 1);
    EXPECT_LE(report.simSeconds, decided + 1e-6) << "no game time past the limit";
}

TEST(MissionOutcomeTest, APictureAskedForAfterTheDecisionShowsTheOutcomeScreen) {
    const testing_support::TempFolder temp;
    const std::filesystem::path png = temp.Path() / "failed.png";
    constexpr double SHOT_AT = 30.0;
    MissionSetup setup = scenario::Setup(BlockedLevel());
    setup.routes = {INTO_THE_ROCK, INTO_THE_ROCK, INTO_THE_ROCK};
    setup.screenshots = {{SHOT_AT, png.string()}};
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    ASSERT_EQ(report.outcome, "failed");
    EXPECT_LT(report.simSeconds, SHOT_AT - 1.0) << "the report is that of the decision";
    EXPECT_EQ(report.EventsOf("mission-failed").size(), 1u);
    // The field went on to the picture's time, and the failed screen had faded in by then.
    EXPECT_NEAR(runner.Seconds(), SHOT_AT, 0.02);
    EXPECT_TRUE(std::filesystem::is_regular_file(png));
    const auto* group = runner.Manager()->panelMissionFailed->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST(MissionOutcomeTest, ALandedTrainingMissionEndsThatTrainingAndCountsNoResult) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.trainingsCompleted = 0;
    setup.messagesAuto = 0.2;
    setup.routes = {scenario::RouteToPlanet(), scenario::RouteToPlanet(),
                    scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    const int moneyBefore = AuthManager::CurrentUser.moneyTotal;
    const SimReport report = runner.Run();
    EXPECT_EQ(report.outcome, "training-completed");
    EXPECT_EQ(report.landings, 3);
    ASSERT_EQ(Count(report, "training-completed"), 1);
    EXPECT_EQ(report.EventsOf("training-completed")[0].training, 1) << "only the first one";
    EXPECT_EQ(report.winnings, 0);
    EXPECT_EQ(report.fails, 0);
    EXPECT_EQ(report.gainMoney, 0);
    EXPECT_EQ(report.moneyTotal, moneyBefore);
    EXPECT_FALSE(runner.Manager() != nullptr &&
                 runner.Manager()->panelMissionCompleted->ActiveInHierarchy());
}

TEST(MissionOutcomeTest, APictureAfterTheTrainingEndsShowsTheMainScreen) {
    const testing_support::TempFolder temp;
    const std::filesystem::path png = temp.Path() / "after-training.png";
    constexpr double SHOT_AT = 35.0;
    MissionSetup setup = scenario::Setup(scenario::Level());
    // A series of one training: finishing it ends the series.
    setup.gameData.mission.trainingMessages.resize(1);
    setup.trainingsCompleted = 0;
    setup.messagesAuto = 0.2;
    setup.routes = {scenario::RouteToPlanet(), scenario::RouteToPlanet(),
                    scenario::RouteToPlanet()};
    setup.screenshots = {{SHOT_AT, png.string()}};
    setup.maxSeconds = 40.0;
    const engine_test::LogCapture warnings(engine::LogLevel::Warning);
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    ASSERT_EQ(report.outcome, "training-completed");
    ASSERT_LT(report.simSeconds, SHOT_AT - 2.0) << "the picture comes well after the training";
    EXPECT_EQ(runner.App().GetWorld().Scenes().ActiveSceneName(), "Main");
    for (const std::string& line : warnings.Lines()) {
        EXPECT_EQ(line.find("scene loader"), std::string::npos) << line;
    }
    // The main screen's panels, texts and pictures, not a black window.
    engine::PixelImage image;
    std::string error;
    ASSERT_TRUE(engine::SdlImageDecoder().Decode(png.string(), 0, image, error)) << error;
    int lit = 0;
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            const engine::Color c = image.At(x, y);
            lit += c.r + c.g + c.b > 0.6f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, (image.width / 4) * (image.height / 4) / 50) << "lit samples: " << lit;
}

TEST(MissionOutcomeTest, ATestFlightFromTheEditorNeverEndsByShipCount) {
    MissionSetup setup = scenario::Setup(BlockedLevel());
    setup.fromEditor = true;
    setup.routes = {INTO_THE_ROCK, INTO_THE_ROCK, INTO_THE_ROCK, INTO_THE_ROCK};
    setup.maxSeconds = 30.0;
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    EXPECT_EQ(report.outcome, "running");
    EXPECT_EQ(report.losses, 4) << "every route was flown";
    EXPECT_EQ(report.shipsLeft, 3);
    EXPECT_EQ(report.fails, 0);
    // The ships bar has no meaning there and is hidden.
    auto* indicator =
        runner.App().GetWorld().Scenes().ActiveScene()->FindObjectOfType<SpaceshipsIndicator>(true);
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->GetGameObject().ActiveInHierarchy());
}

}  // namespace
