/*
 * Plays whole missions against a document store and checks what the game manager announces, shows
 * and writes. A test may publish a level with its win and fail counters, loads the mission, then
 * spends the ships by landing or losing them; the manager then completes, fails or retries the
 * mission. The outcome is read back from the events caught by the fixture, from the panels and
 * from the level and user documents. The reward arithmetic is tested separately without a scene,
 * and further tests cover training, editor runs, restarting, aborting and the next mission button.
 */
#include "game/mission/game_manager.h"
#include "game/core/const.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/ui/text.h"
#include "game/mission/levels_manager.h"
#include "game/mission/mission_fixture.h"
#include "services/docdb/document_snapshot.h"

namespace {

using engine::Vec2;

// Records mission outcomes through listeners and adds helpers that wait on the asynchronous store,
// so each test can state a level, play it and compare the documents.
class GameManagerTest : public mission_test::MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // Packs medals and money into one number so a single comparison checks both: 1 medal and
        // 250 money give 100250. It stays readable while the money is below 100000.
        completedListener = MissionEvents::OnMissionCompleted.AddListener(
            [this](int m, int g) { completed = m * 100000 + g; });
        failedListener = MissionEvents::OnMissionFailed.AddListener([this] { ++failed; });
        retriedListener = MissionEvents::OnMissionRetried.AddListener([this] { ++retried; });
    }
    void TearDown() override {
        // The events are static and the listeners hold this fixture, so they are removed before it
        // is torn down; otherwise a later test would call into a destroyed object.
        MissionEvents::OnMissionCompleted.RemoveListener(completedListener);
        MissionEvents::OnMissionFailed.RemoveListener(failedListener);
        MissionEvents::OnMissionRetried.RemoveListener(retriedListener);
        MissionFixture::TearDown();
    }

    // Both references point into the fixture's store, so the helpers read the same documents that
    // the mission writes.
    services::DocumentReference LevelRef() const { return {*store, "levels", "7"}; }
    services::DocumentReference UserRef() const { return {*store, "users", "pilot-1"}; }

    // Stores the level as published and makes it the level being played.
    void PublishLevel(int winnings, int fails) {
        // The counters go into the fixture's level as well as the store, so the level being played
        // and its document agree. Tests call this before LoadMission.
        level.winnings = winnings;
        level.fails = fails;
        bool done = false;
        LevelRef().Set(level, [&](const services::ServiceResult&) { done = true; });
        // The write finishes in a later frame, and the callback refers to a local flag, so the
        // helper must not return early.
        ASSERT_TRUE(RunUntil([&] { return done; }));
        LevelsManager::CurrentLevelRef = LevelRef();
    }
    // Gives an empty optional both when the document does not exist and when the read fails. Tests
    // use the empty result to show that nothing was written for the player.
    std::optional<nlohmann::json> Read(const services::DocumentReference& ref) {
        std::optional<nlohmann::json> out;
        bool done = false;
        ref.Get([&](const services::ServiceResultOf<services::DocumentSnapshot>& result) {
            if (result.IsSucceeded() && result.Value().Exists()) {
                out = result.Value().Data();
            }
            done = true;
        });
        // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return out;
    }
    // Spends the ships: `landed` of them land, the rest are lost.
    void SpendShips(int landed) {
        // Taken once up front, since the number of lives changes while the ships are spent.
        const int ships = ship->Lives;
        for (int i = 0; i < ships; ++i) {
            // Each replacement ship has to finish entering before it can be given a route or
            // destroyed.
            ASSERT_TRUE(RunUntil([&] { return ship->IsValid() && !ship->IsEntering(); }, 400));
            if (i < landed) {
                // Landings is a running total, so success is measured as one more than before this
                // ship set off.
                const int before = manager->Landings();
                DrawRouteToPlanet();
                Release({0.0f, PLANET_Y});
                ASSERT_TRUE(RunUntil([&] { return manager->Landings() == before + 1; }, 400));
            } else {
                ship->DestroyEntity();
            }
        }
    }

    // -1 means no completion was announced. Zero could not serve, as it would also stand for a
    // completion with no medals and no money.
    int completed = -1;
    int failed = 0;
    int retried = 0;
    engine::ListenerId completedListener = 0;
    engine::ListenerId failedListener = 0;
    engine::ListenerId retriedListener = 0;
};

TEST(GameManagerRewardTest, TheMultiplierIsTenTimesTheFailRatio) {
    struct Case {
        int winnings;
        int fails;
        float multiplier;
    };
    constexpr int MAX = std::numeric_limits<int>::max();
    // An author may write any counters: the sum of two at the limit does not wrap.
    const Case cases[] = {{3, 1, 2.5f},  {5, 0, 1.0f},     {0, 0, 1.0f},   {19, 1, 0.5f},
                          {0, 2, 10.0f}, {MAX, MAX, 5.0f}, {MAX, 0, 1.0f}, {0, MAX, 10.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameManager::RewardMultiplier(c.winnings, c.fails), c.multiplier)
            << c.winnings << "/" << c.fails;
    }
}

TEST(GameManagerRewardTest, MoneyIsRoundedHalfToEven) {
    struct Case {
        float multiplier;
        int money;
        int paid;
    };
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    // A reward beyond the int range is paid at its end, never wrapped to the other sign.
    const Case cases[] = {{2.5f, 100, 250},  {1.0f, 100, 100},  {0.5f, 100, 50}, {0.5f, 25, 12},
                          {0.5f, 27, 14},    {2.5f, 5, 12},     {1.5f, 9, 14},   {0.5f, 5, 2},
                          {10.0f, MAX, MAX}, {10.0f, MIN, MIN}, {1.0f, MAX, MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::ScaledMoney(c.multiplier, c.money), c.paid)
            << c.multiplier << " x " << c.money;
    }
}

TEST_F(GameManagerTest, BuildsTheLevelFromThePoolAndShowsTheStartScreenOnceAllRegistered) {
    // The fixture's level already holds one object, so the two rocks bring the total to 3 and
    // rock-1 sits at index 1.
    level.levelObjects.push_back(Place("asteroid", "rock-1", 3.0f, 1.0f));
    level.levelObjects.push_back(Place("asteroid", "rock-2", -3.0f, 2.0f));
    int loaded = 0;
    const auto listener = GameManager::OnLevelObjectsLoaded.AddListener([&] { ++loaded; });
    LoadMission();
    EXPECT_EQ(GameManager::SharedInstance, manager);
    EXPECT_EQ(manager->TotalLevelObjects(), 3);
    ASSERT_EQ(manager->GetLevelObjects().size(), 3u);
    EXPECT_EQ(manager->GetLevelObjects()[1]->Id(), "rock-1");
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(panelStart->ActiveSelf());
    int activeRocks = 0;
    // The pool also holds asteroids that are not in use, so only the active ones are counted as
    // placed.
    for (engine::GameObject* rock : pool->PooledObjects(ASTEROIDS)) {
        activeRocks += rock->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(activeRocks, 2);
    // The ship took its settings from the configuration.
    EXPECT_EQ(ship->Lives, 3);
    EXPECT_FLOAT_EQ(ship->Speed, 10.0f);
    EXPECT_EQ(ship->startingPosition, Vec2(0.0f, -8.0f));
    EXPECT_EQ(fuel->fuelTotal, 1000);
    GameManager::OnLevelObjectsLoaded.RemoveListener(listener);
}

TEST_F(GameManagerTest, WithoutALevelNothingIsBuiltAndTheShipKeepsItsSceneValues) {
    // Lives stays 0 here, unlike the 3 taken from the configuration in the test above, which shows
    // that the settings are not applied without a level.
    level = {};
    LoadMission(false);
    EXPECT_EQ(manager->TotalLevelObjects(), 0);
    EXPECT_TRUE(manager->GetLevelObjects().empty());
    EXPECT_EQ(ship->Lives, 0);
    EXPECT_FALSE(panelStart->ActiveSelf());
}

TEST_F(GameManagerTest, OneLandingOfThreeCompletesWithTheRewardAtIndexOneScaledByTheFailRatio) {
    PublishLevel(3, 1);
    LoadMission();
    SpendShips(1);
    ASSERT_TRUE(RunUntil([&] { return completed >= 0; }));
    // The base reward for one medal is 100, scaled by 10 x 1/4 = 2.5. The multiplier uses the
    // counters from before this win; with 4 wins it would be 2 and pay 200.
    EXPECT_EQ(completed, 1 * 100000 + 250);
    EXPECT_EQ(manager->gainMedals, 1);
    EXPECT_EQ(manager->gainMoney, 250);
    EXPECT_TRUE(panelCompleted->ActiveSelf());
    EXPECT_EQ(rewards->textMoney->GetText(), "+250");
    EXPECT_FALSE(panelFailed->ActiveSelf());

    const auto stored = Read(LevelRef());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["winnings"], 4);
    EXPECT_EQ((*stored)["fails"], 1);
    const auto user = Read(UserRef());
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ((*user)["medalsTotal"], 1);
    EXPECT_EQ((*user)["medalsToday"], 1);
    EXPECT_EQ((*user)["moneyTotal"], 250);
    EXPECT_EQ((*user)["missionsCompleted"], 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(GameManagerTest, CountersAtTheEndOfTheIntRangeStayThereAndTheRewardIsPaidInFull) {
    constexpr int MAX = std::numeric_limits<int>::max();
    PublishLevel(MAX, MAX);
    AuthManager::CurrentUser.missionsCompleted = MAX;
    // Leaves room for 100 more while the reward is 500, so a plain addition would overflow. The
    // total stops at the maximum, yet gainMoney still reports the full 500.
    AuthManager::CurrentUser.moneyTotal = MAX - 100;
    LoadMission();
    SpendShips(1);
    ASSERT_TRUE(RunUntil([&] { return completed >= 0; }));
    EXPECT_EQ(manager->gainMoney, 500);  // the fail ratio 1/2 makes 5 x 100

    const auto stored = Read(LevelRef());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["winnings"], MAX);
    const auto user = Read(UserRef());
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ((*user)["moneyTotal"], MAX);
    EXPECT_EQ((*user)["missionsCompleted"], MAX);
}

TEST_F(GameManagerTest, NoLandingCountsAFailOnTheLevelAndThePlayerAndShowsTheFailedScreen) {
    PublishLevel(2, 2);
    LoadMission();
    SpendShips(0);
    ASSERT_TRUE(RunUntil([&] { return failed > 0; }));
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(panelFailed->ActiveSelf());
    EXPECT_FALSE(panelCompleted->ActiveSelf());
    auto* group = panelFailed->GetComponent<engine::CanvasGroup>();
    // Must be read before more frames run, while the fade is still near its start.
    EXPECT_LT(group->Alpha(), 0.5f);  // shown transparent, then faded in
    Frames(40);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    const auto stored = Read(LevelRef());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["fails"], 3);
    EXPECT_EQ((*stored)["winnings"], 2);
    const auto user = Read(UserRef());
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ((*user)["missionsFailed"], 1);
    EXPECT_EQ((*user)["moneyTotal"], 0);
    EXPECT_EQ(completed, -1);
}

TEST_F(GameManagerTest, AnUnfinishedTrainingWithoutALandingIsRetriedAndNothingIsWritten) {
    // Having training messages is what turns the mission into a training one.
    config.mission.trainingMessages.resize(2);
    PublishLevel(0, 0);
    LoadMission();
    EXPECT_FALSE(panelStart->ActiveSelf());  // no start screen in training
    SpendShips(0);
    // The first build came from LoadMission, so a second one means the scene was entered again by
    // the retry.
    ASSERT_TRUE(RunUntil([&] { return builds == 2 && !world.Scenes().IsLoading(); }, 100));
    EXPECT_EQ(retried, 1);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Mission");
    EXPECT_FALSE(GameManager::FromEditor);
    // Gives a late failure time to show itself before the checks that nothing was counted or
    // stored.
    Frames(20);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(Read(UserRef()).has_value());
    const auto stored = Read(LevelRef());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["fails"], 0);
}

TEST_F(GameManagerTest, ALandedTrainingCompletesThroughTheTrainingWhenItsGoalIsMet) {
    config.mission.trainingMessages.resize(2);
    config.mission.landings = 1;
    LoadMission();
    int completions = 0;
    // Set after LoadMission, because the manager belongs to the scene and each load creates a new
    // one.
    manager->currentTrainingCompleted = [] { return true; };
    manager->completeCurrentTraining = [&] { ++completions; };
    SpendShips(1);
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 200));
    Frames(20);
    // The extra frames would reveal a repeated call. The ordinary completion event stays silent
    // and no user document appears, so training pays no reward.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completed, -1);
    EXPECT_FALSE(Read(UserRef()).has_value());
}

TEST_F(GameManagerTest, TheEquipBonusContainerShowsInTrainingAndInEditorRunsOfNonAdministrators) {
    struct Case {
        bool fromEditor;
        bool admin;
        bool training;
        bool shown;
    };
    // The container shows when training is on, or when the run comes from the editor and the user
    // is not an administrator.
    const Case cases[] = {{true, true, false, false},
                          {true, false, false, true},
                          {false, false, true, true},
                          {false, false, false, false},
                          {false, true, false, false}};
    for (const Case& c : cases) {
        config.mission.trainingMessages.resize(c.training ? 1 : 0);
        AuthManager::CurrentUser.role = c.admin ? Const::Roles::Admin : Const::Roles::None;
        // Role, messages and this flag are set before loading, so the manager sees them when the
        // scene starts.
        GameManager::FromEditor = c.fromEditor;
        LoadMission(false);
        Frames(1);
        EXPECT_EQ(equipContainer->ActiveSelf(), c.shown) << c.fromEditor << c.admin << c.training;
        // An editor run never shows the start screen.
        if (c.fromEditor) {
            EXPECT_FALSE(panelStart->ActiveSelf());
        }
    }
}

TEST_F(GameManagerTest, TheNextMissionButtonLoadsAfterTheDelayOrAtOnceWhenPressedAgain) {
    LoadMission();
    int loads = 0;
    manager->loadRandomLevel = [&] { ++loads; };
    manager->nextMissionDelay = 1.0f;
    manager->LoadNextLevel();
    EXPECT_TRUE(manager->LoadingNextLevel());
    Frames(10);
    EXPECT_EQ(loads, 0);
    // The second press loads immediately and also ends the pending wait: sixty more frames outlast
    // the one second delay without a second load.
    manager->LoadNextLevel();
    EXPECT_EQ(loads, 1);
    Frames(60);
    EXPECT_EQ(loads, 1);

    LoadMission();
    // Hooked up again because the reload replaced the manager. The counter carries on from 1.
    manager->loadRandomLevel = [&] { ++loads; };
    manager->nextMissionDelay = 0.5f;
    manager->LoadNextLevel();
    // Twenty frames fall short of the half second and thirty pass it, so the delayed load is the
    // second one counted.
    Frames(20);
    EXPECT_EQ(loads, 1);
    Frames(10);
    EXPECT_EQ(loads, 2);
}

TEST_F(GameManagerTest, RestartingReentersTheMissionWithFromEditorFalse) {
    GameManager::FromEditor = true;
    LoadMission();
    manager->RestartMission();
    ASSERT_TRUE(RunUntil([&] { return builds == 2 && !world.Scenes().IsLoading(); }, 50));
    // The rebuilt scene has a new manager, and the shared instance must point to it instead of the
    // one that asked for the restart.
    EXPECT_EQ(GameManager::SharedInstance, manager);
    EXPECT_FALSE(GameManager::FromEditor);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Mission");
}

TEST_F(GameManagerTest, AbortingPaysLivesCountsAFailAndLeavesForTheMainScreen) {
    PublishLevel(0, 0);
    AuthManager::CurrentUser.lives = 2;
    AuthManager::CurrentUser.currentMissionId = "7";
    bool mainOpened = false;
    // Registered before the abort, which leaves for this scene; its builder setting the flag is
    // how the test sees the arrival.
    world.Scenes().RegisterScene("Main", [&](engine::SceneBuild&) { mainOpened = true; });
    LoadMission();
    // The argument is the price in lives. With 2 lives a price of 3 is refused, and neither the
    // lives nor the scene change.
    manager->TryToAbortMission(3);  // not enough lives: nothing happens
    Frames(10);
    EXPECT_EQ(AuthManager::CurrentUser.lives, 2);
    EXPECT_FALSE(mainOpened);

    manager->TryToAbortMission(1);
    ASSERT_TRUE(RunUntil([&] { return mainOpened; }));
    EXPECT_EQ(AuthManager::CurrentUser.lives, 1);
    const auto user = Read(UserRef());
    ASSERT_TRUE(user.has_value());
    // The current mission id is cleared to an empty string in the user document, so the aborted
    // level is no longer recorded as the one in play.
    EXPECT_EQ((*user)["currentMissionId"], "");
    EXPECT_EQ((*user)["missionsFailed"], 1);
    const auto stored = Read(LevelRef());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["fails"], 1);
}

}  // namespace
