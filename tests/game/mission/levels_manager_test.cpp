// Which level the play button and the next-mission button load: the next training, the
// player's current mission, or a published level drawn at random within a budget of attempts.
#include "game/mission/levels_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/auth/auth_manager.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_manager.h"
#include "game/support/mission_holders.h"
#include "services/analytics/analytics_service.h"
#include "services/docdb/embedded_document_store.h"
#include "services/docdb/service_pump.h"
#include "services/settings/settings_store.h"
#include "services/settings/temp_folder.h"

namespace {

using Quorvell::Data::LevelData;
using testing_support::ServicePump;

// A player with this many trainings completed is done with them; SetUp stores that number, and
// tests lower it to get a trainee.
constexpr int TRAININGS = 5;
constexpr int ATTEMPTS = 3;

// Writes down the events it is given.
class RecordingAnalytics : public services::AnalyticsService {
public:
    void CheckDependencies(services::CompletionOf<services::DependencyStatus>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    bool IsAnalyticsCollectionEnabled() const override { return true; }
    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters) override {
        events.emplace_back(name, parameters);
    }
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

// A main scene holding a LevelsManager on a store of its own, with a signed-in player who has
// finished the training; the mission scene it loads is empty.
class LevelsManagerTest : public ::testing::Test {
protected:
    // The default store, analytics, config and player are in place before any LevelsManager
    // exists, because a new manager reads the count of published levels from the store without
    // being asked.
    void SetUp() override {
        engine::Debug::SetEcho(false);
        store = std::make_unique<services::EmbeddedDocumentStore>(folder.Path() / "game.sqlite");
        services::DocumentStore::SetDefaultInstance(store.get());
        services::AnalyticsService::SetDefaultInstance(&analytics);
        Quorvell::Data::GameData config;
        config.main.maxLevelLoadingAttempts = ATTEMPTS;
        config.mission.trainingMessages.resize(TRAININGS);
        testing_support::ResetMissionHolders();
        DataManager::HoldGameData(config);
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        PlayerPrefsManager::SetTrainingsCompleted(TRAININGS);
        AuthManager::CurrentUserId = "pilot-1";
        world.Scenes().RegisterScene("Main", [](engine::SceneBuild&) {});
        world.Scenes().RegisterScene("Mission", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Main");
    }
    // The default pointers are cleared before the store is destroyed, so the default instance
    // never points at a destroyed one.
    void TearDown() override {
        services::AnalyticsService::SetDefaultInstance(nullptr);
        services::DocumentStore::SetDefaultInstance(nullptr);
        store.reset();
        PlayerPrefsManager::SetStore(nullptr);
        testing_support::ResetMissionHolders();
        engine::Debug::SetEcho(true);
    }

    // Writes one level and returns after the store has answered. The callback refers to the local
    // `done`, so the wait also keeps that variable alive for it.
    void Put(const std::string& collection, const std::string& id, const std::string& title) {
        LevelData level;
        level.title = title;
        level.levelObjects.emplace_back("planet", "planet-1");
        bool done = false;
        store->Collection(collection)
            .Document(id)
            .Set(level.ToJson(), [&](const services::ServiceResult&) { done = true; });
        ASSERT_TRUE(ServicePump::Until([&] { return done; }));
    }
    // Published levels 1..count, titled "Level N".
    void Publish(int count) {
        // The ids are the bare numbers, since a draw picks a number and looks it up as a document
        // id.
        for (int i = 1; i <= count; ++i) {
            Put("levels", std::to_string(i), "Level " + std::to_string(i));
        }
    }
    // A manager made now; with `publishedCount` at 0 or more, once it holds that count of
    // published levels.
    LevelsManager* Manager(int publishedCount = 0) {
        // Zero returns at once, with the count perhaps still unread; a higher value pumps answers
        // until lastLevelIndex reaches it. The value has to equal the number of stored levels, or
        // the wait runs out.
        engine::GameObject* object = world.Scenes().ActiveScene()->CreateGameObject("Levels");
        panel = world.Scenes().ActiveScene()->CreateGameObject("No Mission");
        panel->SetActive(false);
        auto* manager = object->AddComponent<LevelsManager>();
        manager->panelMaxAttempts = panel;
        if (publishedCount > 0) {
            Until([&] { return manager->lastLevelIndex == publishedCount; });
        }
        return manager;
    }
    // Drains the store's answers until `done` holds.
    static void Until(const std::function<bool()>& done) {
        // ASSERT_TRUE needs a function that returns void and leaves only that function, so a
        // timeout is reported here while the calling test goes on.
        ASSERT_TRUE(ServicePump::Until(done, std::chrono::seconds(10)));
    }
    static void Settle() {
        ServicePump::Until([] { return false; }, std::chrono::milliseconds(150));
    }
    // Waits for the loaded level's title.
    void Loads(const std::string& title) {
        // A title left by an earlier load would end the wait at once, so tests that load the same
        // title again first empty GameManager::LevelData.
        Until([&] { return GameManager::LevelData.title == title; });
    }

    testing_support::TempFolder folder;
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    RecordingAnalytics analytics;
    engine::World world;
    engine::GameObject* panel = nullptr;
};

TEST_F(LevelsManagerTest, ATraineeGetsTheTrainingAfterTheOnesCompleted) {
    Put("trainingLevels", "3", "3");
    Publish(2);
    PlayerPrefsManager::SetTrainingsCompleted(2);
    Manager(2)->LoadMissionOrTraining();
    Loads("3");
    EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "3");
    EXPECT_FALSE(LevelsManager::CurrentLevelRef.has_value()) << "a training counts on no level";
}

TEST_F(LevelsManagerTest, AMissingTrainingLevelSkipsTheTrainingRatherThanBlockingPlay) {
    Publish(1);
    // No training is stored, so the first lookup fails. The manager then marks all five as
    // completed and makes one draw, which with one published level can only give Level 1.
    PlayerPrefsManager::SetTrainingsCompleted(0);
    LevelsManager* manager = Manager(1);
    manager->LoadMissionOrTraining();
    Loads("Level 1");
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), TRAININGS);
    EXPECT_EQ(manager->loadingAttempts, 1);
}

TEST_F(LevelsManagerTest, TheCurrentMissionIsPlayedAgainWithoutADraw) {
    Publish(12);
    AuthManager::CurrentUser.currentMissionId = "12";
    LevelsManager* manager = Manager(12);
    manager->LoadMissionOrTraining();
    Loads("Level 12");
    // No attempt counted shows the level was looked up directly, not hit by a lucky draw among
    // twelve.
    EXPECT_EQ(manager->loadingAttempts, 0);
    ASSERT_TRUE(LevelsManager::CurrentLevelRef.has_value());
    EXPECT_EQ(LevelsManager::CurrentLevelRef->Path(), "levels/12");
}

TEST_F(LevelsManagerTest, ACurrentMissionThatIsGoneOrNotANumberGivesWayToADraw) {
    // "40" is a number without a document, "Training Two" is no number at all; both lead to one
    // draw, which also replaces currentMissionId.
    for (const std::string current : {"40", "Training Two"}) {
        SCOPED_TRACE(current);
        Publish(1);
        GameManager::LevelData = LevelData();
        AuthManager::CurrentUser.currentMissionId = current;
        LevelsManager* manager = Manager(1);
        manager->LoadMissionOrTraining();
        Loads("Level 1");
        EXPECT_EQ(manager->loadingAttempts, 1);
        EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "1");
    }
}

TEST_F(LevelsManagerTest, DrawsComeFromThePublishedLevelsAndSkipFreedNumbers) {
    // After number 4 is deleted five documents remain: 1, 2, 3, 5 and 6. The manager takes the
    // count, 5, as the highest number, so draws fall in 1 to 5: a 4 misses and is drawn again, and
    // 6 is out of reach.
    Publish(6);
    bool freed = false;
    store->Collection("levels").Document("4").Delete(
        [&](const services::ServiceResult&) { freed = true; });
    Until([&] { return freed; });
    Quorvell::Data::GameData config = DataManager::GameData;
    config.main.maxLevelLoadingAttempts = 1000;  // a run of freed numbers must not end it
    DataManager::HoldGameData(config);
    // A fixed seed makes the run repeatable. With even draws over four levels, the chance that one
    // given level is absent after 60 is 0.75 to the 60th power, about 3 in 100 million.
    engine::Random::InitState(7);
    LevelsManager* manager = Manager(5);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 60; ++i) {
        GameManager::LevelData = LevelData();
        manager->loadingAttempts = 0;
        manager->LoadRandomLevel();
        Until([] { return !GameManager::LevelData.title.empty(); });
        ++drawn[GameManager::LevelData.title];
    }
    EXPECT_EQ(drawn.count("Level 4"), 0u) << "a freed number is drawn again";
    EXPECT_EQ(drawn.count("Level 6"), 0u) << "the count of published levels is the highest";
    EXPECT_EQ(drawn.size(), 4u) << "levels 1, 2, 3 and 5 all come up";
}

TEST_F(LevelsManagerTest, PlayBeforeTheCountArrivesDrawsLevelOne) {
    Publish(5);
    LevelsManager* manager = Manager();
    // Answers are delivered by the pump, which has not run since the manager was made. A count of
    // 0 then has to give number 1.
    ASSERT_EQ(manager->lastLevelIndex, 0) << "the count is on its way";
    manager->LoadMissionOrTraining();
    Loads("Level 1");
}

TEST_F(LevelsManagerTest, WhenEveryDrawMissesThePanelShowsAndTheEventIsLoggedOnce) {
    LevelsManager* manager = Manager();  // nothing is published
    manager->LoadRandomLevel();
    // Three draws miss, and then the panel appears; waiting for the count alone could end before
    // the last miss is answered.
    Until([&] { return manager->loadingAttempts == ATTEMPTS && panel->ActiveSelf(); });
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, LevelsManager::EVENT_MAX_ATTEMPTS);
    EXPECT_EQ(analytics.events[0].second.at("user_name"), "pilot-1");
    // The budget is spent: a further request ends there at once.
    manager->LoadRandomLevel();
    // No wait is needed here: with the budget spent no further attempt is made, so the event is
    // logged within the call and the attempts stay at 3.
    EXPECT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(manager->loadingAttempts, ATTEMPTS);
}

}  // namespace
