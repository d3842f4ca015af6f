// The training series played headless in the real mission scene: the message box's flows,
// the training's rules from flow to flow, and the series from the first training to the main
// screen, one training at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/const.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_manager.h"
#include "game/progress/message_box.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_runner.h"
#include "game/sim/sim_options.h"
#include "mission_scenario.h"
#include "services/settings/temp_folder.h"

namespace {

constexpr const char* EQUIP_BUTTON = "Mission Canvas/Bonus Container/Equip Bonus Button";
constexpr const char* CARDS = "Mission Canvas/Equip Panel/Sheet/Cards/Card ";
constexpr const char* CLOSE_PANEL = "Mission Canvas/Equip Panel/Sheet/Close Button";
constexpr double MESSAGE_SECONDS = 0.2;

// A route that lands on each bundled training level, by training number.
SimRoute LandingRoute(int training) {
    static const char* const routes[] = {
        "0,4.5",
        "2,-5 2,1.5 0,4.5",
        "1.5,-5.2 1.5,-3.8 -1.6,-0.9 -1.6,0.2 1.5,2.6 1.5,5.2",
        "-3.5,-3 -3.5,4 -1,5.8 2.4,5",
        "-3.6,-2.6 -3,0.6 1.2,5",
        "4.4,-3 4.4,2.5 0,5",
    };
    SimRoute route;
    std::string error;
    EXPECT_TRUE(SimCommandLine::ParseRoute(routes[training - 1], route, error)) << error;
    return route;
}

// Training `number` for a player kept in `dataDir`, every ship on its landing route.
MissionSetup TrainingSetup(int number, const std::filesystem::path& dataDir) {
    MissionSetup setup = scenario::Setup({});
    setup.training = number;
    setup.trainingLevels = MissionContent::LoadTrainingLevels(MissionContent::BundledDir());
    setup.dataDir = dataDir;
    setup.maxSeconds = 240.0;
    setup.routes.assign(3, LandingRoute(number));
    return setup;
}

// Seconds a player takes to press what has just appeared (panels finish opening meanwhile).
constexpr double REACTION_SECONDS = 0.6;

// Steps until the element at `path` shows and taps it; fails the test when it never shows.
void TapWhenShown(MissionRunner& runner, const std::string& path, double seconds = 30.0) {
    ASSERT_TRUE(runner.StepUntil([&] { return runner.ElementCentre(path).has_value(); }, seconds))
        << path << " never showed";
    runner.StepSeconds(REACTION_SECONDS);
    ASSERT_TRUE(runner.TapWhenFree(path)) << path << " went away";
    runner.Step();
}

// Equips the bonuses the running training introduces, as a player does after its first flow.
void EquipIntroducedBonuses(MissionRunner& runner, const std::vector<std::string>& ids) {
    ASSERT_TRUE(
        runner.StepUntil([&] { return scenario::Count(runner, "flow-completed") >= 1; }, 30.0));
    TapWhenShown(runner, EQUIP_BUTTON);
    for (const std::string& id : ids) {
        TapWhenShown(runner, CARDS + id);
    }
    TapWhenShown(runner, CLOSE_PANEL);
}

// The bonuses each training introduces, by training number.
std::vector<std::string> Introduced(int training) {
    switch (training) {
        case 2:
            return {"missile", "cannon"};
        case 3:
            return {"turbo", "barrier"};
        case 4:
            return {"invisibility"};
        case 6:
            return {"fuel"};
        default:
            return {};
    }
}

// Plays training `number` to its end with the messages pressed by themselves.
SimReport PlayTraining(int number, const std::filesystem::path& dataDir) {
    MissionSetup setup = TrainingSetup(number, dataDir);
    setup.messagesAuto = MESSAGE_SECONDS;
    MissionRunner runner(std::move(setup));
    if (!Introduced(number).empty()) {
        EquipIntroducedBonuses(runner, Introduced(number));
    }
    return runner.Run();
}

std::string ActiveScene(MissionRunner& runner) {
    engine::Scene* scene = runner.App().GetWorld().Scenes().ActiveScene();
    return scene != nullptr ? scene->Name() : "";
}

class TrainingSeriesTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
};

}  // namespace

// The first training completes only itself: the stand-in for the training marked all six done
// after the first landing of any training.
TEST_F(TrainingSeriesTest, TheFirstTrainingCompletesOnlyItselfAndLoadsTheSecond) {
    const SimReport report = PlayTraining(1, folder.Path());
    EXPECT_EQ(report.outcome, "training-completed");
    EXPECT_EQ(report.trainingsCompleted, 1);
    EXPECT_EQ(report.currentMissionId, "2");
    ASSERT_EQ(report.EventsOf("training-completed").size(), 1u);
    EXPECT_EQ(report.EventsOf("training-completed")[0].training, 1);
    EXPECT_EQ(report.levelId, 0) << "a training counts on no published level";
    // Four flows, each started and completed once, in order.
    const std::vector<SimEvent> completed = report.EventsOf("flow-completed");
    ASSERT_EQ(completed.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(completed[static_cast<size_t>(i)].flow, i);
    }
    int firstTrainingMessages = 0;
    for (const SimEvent& shown : report.EventsOf("message-shown")) {
        firstTrainingMessages += shown.key.rfind("training_0_", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(firstTrainingMessages, 9);
}

// A new player goes through all six trainings, one at a time, and reaches the main screen
// with the training completed and no current mission.
TEST_F(TrainingSeriesTest, ANewPlayerPlaysTheSixTrainingsInOrderToTheMainScreen) {
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE("training " + std::to_string(number));
        const SimReport report = PlayTraining(number, folder.Path());
        ASSERT_EQ(report.outcome, "training-completed");
        EXPECT_EQ(report.trainingsCompleted, number);
        EXPECT_EQ(report.currentMissionId, number < 6 ? std::to_string(number + 1) : "");
        EXPECT_EQ(report.player.value("currentMissionId", std::string("?")),
                  number < 6 ? std::to_string(number + 1) : "");
        EXPECT_GE(report.landings, 1);
        EXPECT_EQ(report.winnings + report.fails, 0) << "nothing is counted on a level";
    }
}

// The last training ends the series: the player's current mission is cleared and stored, and
// the main screen opens.
TEST_F(TrainingSeriesTest, TheLastTrainingClearsTheCurrentMissionAndOpensTheMainScreen) {
    MissionSetup setup = TrainingSetup(6, folder.Path());
    setup.messagesAuto = MESSAGE_SECONDS;
    MissionRunner runner(std::move(setup));
    EquipIntroducedBonuses(runner, Introduced(6));
    const SimReport report = runner.Run();
    EXPECT_EQ(report.outcome, "training-completed");
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 6);
    EXPECT_EQ(runner.StoredUser().currentMissionId, "");
    EXPECT_EQ(ActiveScene(runner), std::string(Const::SceneName(Const::Scene::Main)));
}

// Losing every ship of a training mission loads it again and writes nothing.
TEST_F(TrainingSeriesTest, ARetryWithoutALandingWritesNothing) {
    MissionSetup setup = TrainingSetup(2, folder.Path());
    setup.messagesAuto = MESSAGE_SECONDS;
    SimRoute intoTheRock;
    std::string error;
    ASSERT_TRUE(SimCommandLine::ParseRoute("0,4.5", intoTheRock, error));
    setup.routes.assign(3, intoTheRock);
    setup.maxSeconds = 90.0;
    MissionRunner runner(std::move(setup));
    const Quorvell::Data::UserData before = runner.StoredUser();
    ASSERT_TRUE(runner.StepUntil([&] { return scenario::Count(runner, "destroyed") >= 3; }, 80.0));
    runner.StepSeconds(3.0);
    const Quorvell::Data::UserData after = runner.StoredUser();
    EXPECT_EQ(scenario::Count(runner, "training-completed"), 0);
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 1);
    EXPECT_EQ(after.ToJson(), before.ToJson());
    EXPECT_EQ(runner.Report().winnings + runner.Report().fails, 0);
}

// Quitting or restarting while a message shows completes no flow and no training: the box is
// switched off by the scene's end, which is not the end of a flow.
TEST_F(TrainingSeriesTest, LeavingMidMessageCompletesNothing) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "quit");
        MissionSetup setup = TrainingSetup(1, folder.Path() / (restart ? "r" : "q"));
        setup.messagesAuto = MESSAGE_SECONDS;
        MissionRunner runner(std::move(setup));
        ASSERT_TRUE(
            runner.StepUntil([&] { return scenario::Count(runner, "message-shown") >= 3; }, 10.0));
        ASSERT_TRUE(MessageBox::ShowingMessages);
        GameManager* manager = runner.Manager();
        ASSERT_NE(manager, nullptr);
        if (restart) {
            manager->RestartMission();
        } else {
            manager->QuitLevel();
        }
        runner.StepSeconds(3.0);
        // A restarted training shows its first flow afresh; nothing completed before that.
        int started = 0;
        for (const SimEvent& event : runner.Events()) {
            started += event.type == "flow-started" ? 1 : 0;
            EXPECT_FALSE(event.type == "flow-completed" && started < 2) << "at " << event.t;
        }
        EXPECT_GE(started, restart ? 2 : 1);
        EXPECT_LE(started, restart ? 3 : 1);
        EXPECT_EQ(scenario::Count(runner, "training-completed"), 0);
        EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
        EXPECT_FALSE(runner.ElementCentre(MissionRunner::CONTINUE_TRAINING_PATH).has_value());
    }
}

// The first message greets the player by name, in English and in Italian.
TEST_F(TrainingSeriesTest, MessagesFillThePlayersNameInBothLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Welcome aboard, Ada!"},
        {"it", "Benvenuto a bordo, Ada!"},
    };
    for (const auto& [language, greeting] : cases) {
        SCOPED_TRACE(language);
        MissionSetup setup = TrainingSetup(1, folder.Path() / language);
        setup.language = language;
        setup.user = {{"name", "Ada"}};
        MissionRunner runner(std::move(setup));
        ASSERT_TRUE(
            runner.StepUntil([&] { return scenario::Count(runner, "message-shown") >= 1; }, 5.0));
        const SimReport report = runner.Report();
        const SimEvent first = report.EventsOf("message-shown").at(0);
        EXPECT_EQ(first.key, "training_0_flow_0_msg_0");
        EXPECT_EQ(first.text.rfind(greeting, 0), 0u) << first.text;
        EXPECT_EQ(first.text.find('{'), std::string::npos) << first.text;
    }
}

// A flow of three messages takes three presses once the box is up: two show the next
// messages, the third hides the box, and only then is the flow complete. While the box
// shows, the ship takes no route.
TEST_F(TrainingSeriesTest, ThreeMessagesTakeThreePressesAndTheBoxBlocksRoutes) {
    MissionSetup setup = TrainingSetup(1, folder.Path());
    setup.routes.clear();
    MissionRunner runner(std::move(setup));
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        ASSERT_TRUE(runner.StepUntil(
            [&] { return runner.ElementCentre(MissionRunner::NEXT_MESSAGE_PATH).has_value(); },
            5.0));
        EXPECT_EQ(scenario::Count(runner, "message-shown"), press);
        EXPECT_EQ(scenario::Count(runner, "flow-completed"), 0);
        if (press == 1) {
            scenario::WaitForShip(runner);
            scenario::Draw(runner, scenario::RouteToPlanet());
            EXPECT_EQ(scenario::Count(runner, "route-started"), 0);
        }
        runner.Tap(MissionRunner::NEXT_MESSAGE_PATH);
        runner.Step();
    }
    EXPECT_EQ(scenario::Count(runner, "message-shown"), 3);
    EXPECT_EQ(scenario::Count(runner, "flow-completed"), 0) << "the box is still sliding out";
    ASSERT_TRUE(
        runner.StepUntil([&] { return scenario::Count(runner, "flow-completed") == 1; }, 3.0));
    EXPECT_FALSE(MessageBox::ShowingMessages);
    // The first flow of the first training leads into the continue popup.
    ASSERT_TRUE(runner.StepUntil(
        [&] { return runner.ElementCentre(MissionRunner::CONTINUE_TRAINING_PATH).has_value(); },
        2.0));
    scenario::Draw(runner, scenario::RouteToPlanet());
    EXPECT_EQ(scenario::Count(runner, "route-started"), 1);
}

// The third training offers only the turbo and the barrier, and the equip panel can be
// closed once both are equipped.
TEST_F(TrainingSeriesTest, TheThirdTrainingOffersItsTwoBonusesAndClosesOnceBothAreEquipped) {
    MissionSetup setup = TrainingSetup(3, folder.Path());
    setup.messagesAuto = MESSAGE_SECONDS;
    setup.routes.clear();
    MissionRunner runner(std::move(setup));
    ASSERT_TRUE(
        runner.StepUntil([&] { return scenario::Count(runner, "flow-completed") >= 1; }, 30.0));
    TapWhenShown(runner, EQUIP_BUTTON);
    for (const char* kind : {"fuel", "cannon", "missile", "invisibility"}) {
        EXPECT_FALSE(runner.ElementCentre(std::string(CARDS) + kind).has_value()) << kind;
    }
    EXPECT_FALSE(runner.ElementCentre(CLOSE_PANEL).has_value());
    TapWhenShown(runner, std::string(CARDS) + "turbo");
    EXPECT_FALSE(runner.ElementCentre(CLOSE_PANEL).has_value());
    TapWhenShown(runner, std::string(CARDS) + "barrier");
    TapWhenShown(runner, CLOSE_PANEL, 1.0);
    EXPECT_EQ(runner.Report().moneyTotal, runner.StoredUser().moneyTotal);
    ASSERT_TRUE(
        runner.StepUntil([&] { return scenario::Count(runner, "flow-completed") == 2; }, 20.0));
}

// In a test flight from the editor no training runs, whatever the trainings completed.
TEST_F(TrainingSeriesTest, NoTrainingRunsInAnEditorTestFlight) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.fromEditor = true;
    setup.trainingsCompleted = 2;
    setup.routes = {scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    runner.StepSeconds(8.0);
    EXPECT_EQ(scenario::Count(runner, "flow-started"), 0);
    EXPECT_GE(scenario::Count(runner, "landing"), 1);
}

// A missing next training level is skipped as the mission selection skips it: the training
// counts as completed and a published mission is looked for instead.
TEST_F(TrainingSeriesTest, AMissingNextTrainingLevelSkipsTheTraining) {
    MissionSetup setup = TrainingSetup(1, folder.Path());
    setup.messagesAuto = MESSAGE_SECONDS;
    std::erase_if(setup.trainingLevels,
                  [](const Quorvell::Data::LevelData& level) { return level.title == "2"; });
    MissionRunner runner(std::move(setup));
    runner.Run();
    runner.StepSeconds(5.0);
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 6);
}
