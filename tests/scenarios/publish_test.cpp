// Publishing a level from its test flight: the store's one step numbers it; only a write that
// succeeded pays the reward, shows success and uses up a freed number; a second press waits
// for the first; an administrator's training level needs a number for a title and takes no
// level number; a level published in this visit is withdrawn by deleting it; the player's list
// is newest first; the recorded landing replays to a landing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_scenario.h"
#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "forwarding_store.h"
#include "game/auth/auth_manager.h"
#include "game/editor/editor_manager.h"
#include "game/editor/publish/level_publisher.h"
#include "game/sim/editor_script.h"
#include "game/sim/mission_content.h"
#include "game/sim/proof_replay.h"
#include "services/docdb/document_store.h"

namespace {

using nlohmann::json;

// Ship start to the planet of a new level in the runner's window.
const std::vector<SimRoute> ROUTE = {{{0.0f, -4.0f}, {0.0f, 9.2f}}};

// The runner's report keeps one entry per step in the same order, so the step at index 2 of a
// script is read back as report["steps"][2].
std::vector<EditorStep> Steps(const std::string& text) {
    return EditorScript::Parse(text);
}

// Publications that fail as a lost connection would; everything else goes through.
class FailingPublications : public ForwardingDocumentStore {
public:
    using ForwardingDocumentStore::ForwardingDocumentStore;
    // The level is dropped and a count is asked of the wrapped store instead. Its result is
    // ignored: it only serves to deliver the failure through the store's own callback, as the
    // answer to a real request would come. The completion is captured by value because it is
    // called after this method may have returned.
    void PublishLevel(json, services::CompletionOf<std::int64_t> onDone) override {
        inner.RunCount(inner.Collection("levels"),
                       [onDone](const services::ServiceResultOf<std::int64_t>&) {
                           onDone(services::ServiceResultOf<std::int64_t>::Failure(
                               services::ServiceError("docdb", 14, "connection lost")));
                       });
    }
};

class PublishTest : public ::testing::Test {
protected:
    // Every test gets an editor session of its own, started before the test body runs.
    PublishTest() : runner(editor_scenario::Setup()) {}

    // Looked up on each call, so Read and Write go to whichever store is the default at that
    // moment, including one that a test has put in place.
    services::DocumentStore& Store() { return *services::DocumentStore::DefaultInstance(); }
    // Gives a null value when the document doesn't exist, which is how the tests check that
    // nothing was written. A failed read gives null as well.
    json Read(const std::string& collection, const std::string& id) {
        bool read = false;
        json data;
        Store()
            .Collection(collection)
            .Document(id)
            .Get([&](const services::ServiceResultOf<services::DocumentSnapshot>& r) {
                read = true;
                if (r.IsSucceeded() && r.Value().Exists()) {
                    data = r.Value().Data();
                }
            });
        // An EXPECT, because the fatal ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(editor_scenario::WaitFor(runner, [&read] { return read; }));
        return data;
    }
    void Write(const std::string& collection, const std::string& id, const json& data) {
        bool written = false;
        Store().Collection(collection).Document(id).Set(data, [&](const services::ServiceResult&) {
            written = true;
        });
        // Waits until the store has answered, so the document is in place before the test
        // continues. A failure here leaves only this helper, not the calling test.
        ASSERT_TRUE(editor_scenario::WaitFor(runner, [&written] { return written; }));
    }

    EditorRunner runner;
};

TEST_F(PublishTest, APublicationTakesTheFreedNumberPaysOnceAndKeepsTheProof) {
    // Without a freed number the first level would be numbered 1, so the 7 expected below can only
    // come from this record.
    Write("deletedLevels", "7", {{"author", "x"}, {"deletedOn", "2024-01-01T00:00:00.000Z"}});
    // A copy, not a reference: the publication changes the current user, and the checks below
    // compare against the state from before it.
    const auto before = AuthManager::CurrentUser;
    const json report = runner.RunScript(Steps(R"([
        {"place": "switch", "at": [3, -1]},
        {"test-flight": true, "max-seconds": 30},
        {"publish": "Around the switch"}])"),
                                         ROUTE);
    const json& published = report["steps"][2];
    ASSERT_EQ(published["published"], true) << published.dump();
    EXPECT_EQ(published["number"], 7);
    EXPECT_EQ(published["collection"], "levels");
    EXPECT_EQ(published["proofKept"], true);
    // The number was used up: 7 is no longer among the freed ones.
    EXPECT_EQ(published["freedNumbers"], json::array());
    EXPECT_EQ(published["reward"]["missionsCreated"], 1);
    // Only the sum is checked, so the reward may be paid in medals, in money or in both.
    EXPECT_GT(published["reward"]["medals"].get<int>() + published["reward"]["money"].get<int>(),
              0);
    EXPECT_EQ(AuthManager::CurrentUser.missionsCreated, before.missionsCreated + 1);
    ASSERT_TRUE(EditorManager::EditorLevelData.has_value());
    EXPECT_EQ(EditorManager::EditorLevelData->id, 7);
    EXPECT_EQ(Read("levels", "7")["title"], "Around the switch");
}

TEST_F(PublishTest, AFailedPublicationShowsTheErrorGrantsNothingAndKeepsTheFreedNumber) {
    Write("deletedLevels", "3", {{"author", "x"}, {"deletedOn", "2024-01-01T00:00:00.000Z"}});
    services::DocumentStore& real = Store();
    // Forwards to the real store, so the reads and writes around the publication still work and
    // only the publication fails.
    FailingPublications failing(real);
    services::DocumentStore::SetDefaultInstance(&failing);
    const auto before = AuthManager::CurrentUser;
    const json report = runner.RunScript(Steps(R"([
        {"place": "switch", "at": [3, -1]},
        {"test-flight": true, "max-seconds": 30},
        {"publish": "Around the switch"}])"),
                                         ROUTE);
    // Restored before any check that could leave the test early. Otherwise the default would still
    // point to the local store after its destruction.
    services::DocumentStore::SetDefaultInstance(&real);
    const json& refused = report["steps"][2];
    EXPECT_EQ(refused["published"], false);
    EXPECT_NE(refused["shown"].get<std::string>().find("connection lost"), std::string::npos)
        << refused.dump();
    // The failed attempt must leave the 3 in the list, or the number would be lost for good.
    EXPECT_EQ(refused["freedNumbers"], json::array({"3"}));
    EXPECT_EQ(AuthManager::CurrentUser.missionsCreated, before.missionsCreated);
    EXPECT_EQ(AuthManager::CurrentUser.medalsTotal, before.medalsTotal);
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, before.moneyTotal);
    ASSERT_TRUE(EditorManager::EditorLevelData.has_value());
    EXPECT_EQ(EditorManager::EditorLevelData->id, 0) << "the number is reset";
    EXPECT_FALSE(EditorManager::LevelRef.has_value());

    // Once the store answers again, the same level takes the number that was kept.
    const json again = runner.RunScript(Steps(R"([
        {"test-flight": true, "max-seconds": 30},
        {"publish": "Around the switch"}])"),
                                        ROUTE);
    // The switch is still in the open level, so this script has no placing step and its
    // publication is at index 1. It takes the 3 that the failed attempt left behind.
    EXPECT_EQ(again["steps"][1]["number"], 3) << again["steps"][1].dump();
}

TEST_F(PublishTest, ASecondPressWhileTheWriteIsUnderWayPublishesNothingMore) {
    ASSERT_NE(runner.Place("switch", {3.0f, -1.0f}), nullptr);
    runner.TestFlight(ROUTE, 8.0);  // lands at about 7 s; the panels are up
    engine::Scene* scene = runner.App().GetWorld().Scenes().ActiveScene();
    LevelPublisher* publisher = scene->FindObjectOfType<LevelPublisher>(true);
    ASSERT_NE(publisher, nullptr);
    const int created = AuthManager::CurrentUser.missionsCreated;
    int answers = 0;
    // Counts answers instead of setting a flag, so that a second publication would show up as 2.
    engine::Subscription counted = publisher->OnPublished.Subscribe([&answers](int) { ++answers; });
    // Passes the title straight to the publisher, in place of typing it into the panel.
    publisher->CheckInputLength("Twice pressed");
    publisher->Publish();
    publisher->Publish();  // before the store answered
    ASSERT_TRUE(editor_scenario::WaitFor(runner, [&answers] { return answers > 0; }));
    // The wait above ends at the first answer. These extra frames give a wrongly started second
    // publication time to answer too.
    runner.Frames(30);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(AuthManager::CurrentUser.missionsCreated, created + 1);
    // No number was freed in this test, so the first publication takes 1 and a second one would
    // have created level 2.
    EXPECT_FALSE(Read("levels", "1").is_null());
    EXPECT_TRUE(Read("levels", "2").is_null());
}

TEST_F(PublishTest, ATrainingTitleIsAPositiveWholeNumberAndTakesNoLevelNumber) {
    // Set on the signed-in user directly, before the script runs, because the training option is
    // for administrators.
    AuthManager::CurrentUser.role = Quorvell::Data::Roles::Admin;
    Write("deletedLevels", "5", {{"author", "x"}, {"deletedOn", "2024-01-01T00:00:00.000Z"}});
    // Each attempt has a test flight of its own before it, which puts the three publications at
    // indexes 2, 4 and 6.
    const json report = runner.RunScript(Steps(R"([
        {"place": "switch", "at": [3, -1]},
        {"test-flight": true, "max-seconds": 30},
        {"publish": "abc", "training": true},
        {"test-flight": true, "max-seconds": 30},
        {"publish": "0", "training": true},
        {"test-flight": true, "max-seconds": 30},
        {"publish": "4", "training": true}])"),
                                         ROUTE);
    // Neither "abc" nor "0" is accepted: the first isn't a number and the second isn't positive.
    for (int step : {2, 4}) {
        EXPECT_EQ(report["steps"][step]["published"], false) << report["steps"][step].dump();
    }
    const json& training = report["steps"][6];
    ASSERT_EQ(training["published"], true) << training.dump();
    EXPECT_EQ(training["collection"], "trainingLevels");
    EXPECT_EQ(training["freedNumbers"], json::array({"5"})) << "no level number is taken";
    EXPECT_EQ(Read("trainingLevels", "4")["isTraining"], true);
    // A training level that wrongly went through the ordinary numbering would have taken the freed
    // 5 and appeared here.
    EXPECT_TRUE(Read("levels", "5").is_null());
    EXPECT_TRUE(Read("trainingLevels", "abc").is_null());
}

TEST_F(PublishTest, DeletingALevelPublishedInTheSameVisitWithdrawsIt) {
    const int created = AuthManager::CurrentUser.missionsCreated;
    const json report = runner.RunScript(Steps(R"([
        {"place": "switch", "at": [3, -1]},
        {"test-flight": true, "max-seconds": 30},
        {"publish": "Gone soon"},
        {"delete": true},
        {"list-levels": true}])"),
                                         ROUTE);
    ASSERT_EQ(report["steps"][2]["number"], 1) << report["steps"][2].dump();
    const json& deleted = report["steps"][3];
    EXPECT_EQ(deleted["withdrawn"], true) << deleted.dump();
    // The withdrawn number goes back to the freed ones, where the next publication can pick it up.
    EXPECT_EQ(deleted["freedNumbers"], json::array({"1"}));
    EXPECT_EQ(deleted["warnings"].size(), 2u) << "the question and the withdrawal warning";
    EXPECT_TRUE(Read("levels", "1").is_null());
    EXPECT_EQ(report["steps"][4]["levels"], json::array());
    // Publishing raises the count by one, so equality with the value from the start shows that the
    // withdrawal took it back.
    EXPECT_EQ(AuthManager::CurrentUser.missionsCreated, created);
}

TEST_F(PublishTest, ThePlayersLevelsAreListedNewestChangeFirst) {
    const std::string me = AuthManager::CurrentUserId;
    Write("levels", "1",
          {{"author", me}, {"title", "Oldest"}, {"updatedOn", "2024-01-01T00:00:00.000Z"}});
    // Has the latest date of all four but another author, so it would head the list if the levels
    // weren't filtered by player.
    Write(
        "levels", "2",
        {{"author", "someone"}, {"title", "Not mine"}, {"updatedOn", "2025-01-01T00:00:00.000Z"}});
    Write("levels", "3",
          {{"author", me},
           {"title", "Newest"},
           {"updatedOn", "2024-06-02T00:00:00.000Z"},
           {"memoryUsed", 4},
           {"memoryTotal", 10},
           {"memoryAdded", 2},
           {"winnings", 3},
           {"fails", 1}});
    // With this date the expected order is 3, 4, 1, which differs from the numbers in both rising
    // and falling order. Only sorting by date can produce it.
    Write("levels", "4",
          {{"author", me}, {"title", "Middle"}, {"updatedOn", "2024-03-01T00:00:00.000Z"}});
    const json levels = runner.ListLevels();
    ASSERT_EQ(levels.size(), 3u) << levels.dump();
    EXPECT_EQ(levels[0]["title"], "Newest");
    // Day before month: 2024-06-02 is shown as 02/06/2024.
    EXPECT_EQ(levels[0]["date"], "02/06/2024");
    // 4 used of 10 + 2 added, and below it 3 won of 3 + 1 flights.
    EXPECT_EQ(levels[0]["memory"], "4/12");
    EXPECT_EQ(levels[0]["flights"], "3/4");
    EXPECT_EQ(levels[1]["title"], "Middle");
    EXPECT_EQ(levels[2]["title"], "Oldest");
}

// A plain test without the fixture, because the fixture would keep its editor session open for the
// whole test and the replays need it closed.
TEST(PublishProofTest, TheRecordedLandingReplaysToALandingAndAMovedPlanetDoesNot) {
    Quorvell::Data::LevelData stored;
    {
        // The editor session ends before the replays: one application at a time.
        EditorRunner runner(editor_scenario::Setup());
        const json report = runner.RunScript(Steps(R"([
            {"place": "switch", "at": [3, -1]},
            {"test-flight": true, "max-seconds": 30},
            {"publish": "Proven"}])"),
                                             ROUTE);
        ASSERT_EQ(report["steps"][2]["published"], true) << report["steps"][2].dump();
        ASSERT_TRUE(EditorManager::EditorLevelData.has_value());
        // Copied out while the session is still open, so the replays don't depend on the editor's
        // state once the block has ended.
        stored = *EditorManager::EditorLevelData;
    }
    ASSERT_TRUE(stored.proof.has_value());
    MissionSetup base;
    MissionContent::LoadConfiguration(MissionContent::BundledDir(), base);
    // Going through JSON and back makes the replay work from what a reader of the stored level
    // would get, so a part of the proof lost in that form would show up here. The level is set
    // after the configuration has been loaded.
    base.level = Quorvell::Data::LevelData::FromJson(stored.ToJson());  // as stored and read

    const ProofVerdict landed = ProofReplay::Run(ProofReplay::SetupFor(base));
    EXPECT_TRUE(landed.landed) << landed.reason;
    EXPECT_NEAR(landed.landingSeconds, landed.recordedSeconds, 1e-6) << "the same frame";

    // The recorded flight heads for a planet at x = 0. Moving the planet to 4.5 while keeping the
    // proof leaves a recording that no longer fits its level.
    for (Quorvell::Data::LevelObjectData& object : base.level.levelObjects) {
        if (object.type == "planet") {
            object.transform.posX = {4.5f};
        }
    }
    // The setup is built again from the changed level, since the one used above was made before
    // the planet moved.
    const ProofVerdict moved = ProofReplay::Run(ProofReplay::SetupFor(base));
    EXPECT_FALSE(moved.landed);
    EXPECT_EQ(moved.reason, "The recorded flight ends without a landing.");
}

}  // namespace
