// The editor's sound behaviour where a careless one loses data: a removed selected object
// leaves no selection behind, references to a removed id are cleared, the export stays in its
// folder, and a failed withdrawal keeps the level's number and the author's reward.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "editor_scenario.h"
#include "forwarding_store.h"
#include "game/auth/auth_manager.h"
#include "game/data/level_data.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "game/editor/path_point.h"
#include "game/editor/ui_path_manager.h"
#include "services/docdb/document_store.h"
#include "services/settings/temp_folder.h"

// Selected is shared by the whole editor and the path belongs to the selected object, so removing
// that object has to clear both. Otherwise the next action on the selection would reach an object
// that is gone.
TEST(EditorFaultsTest, RemovingTheSelectedObjectClearsTheSelectionAndClosesThePath) {
    EditorRunner runner(editor_scenario::Setup());
    EditorObject* cargo = runner.Place("cargo", {0.0f, 0.0f});
    ASSERT_NE(cargo, nullptr);
    PathPoint* point = runner.AddPathPoint(*cargo);
    ASSERT_NE(point, nullptr);
    runner.Drag(*point, {-3.0f, 3.0f});  // out of the way of the object's buttons
    // Dragging a path point must not take the selection away from the cargo, or the removal below
    // would not be testing a selected object.
    ASSERT_EQ(EditorObject::Selected.Get(), cargo);
    runner.Remove(*cargo);
    // `cargo` and `point` must not be used from here on, because the objects they point to have
    // been removed.
    EXPECT_EQ(editor_scenario::Ids(runner), std::vector<std::string>({"planet_0"}));
    EXPECT_EQ(EditorObject::Selected.Get(), nullptr);
    EXPECT_FALSE(runner.Manager().pathManager->IsOpen());
    // The next selection works on a live object.
    EditorObject* rock = runner.Place("asteroid", {1.0f, 1.0f});
    ASSERT_NE(rock, nullptr);
    runner.Select(*rock);
    EXPECT_EQ(EditorObject::Selected.Get(), rock);
}

// An object can be named by its id in two places: as the parent of another and as the target of a
// switch. Removing the asteroid has to clear both, since the id becomes free and the next asteroid
// gets it.
TEST(EditorFaultsTest, ARemovedIdIsClearedFromParentsAndSwitchTargets) {
    EditorRunner runner(editor_scenario::Setup());
    EditorObject* rock = runner.Place("asteroid", {-2.0f, 0.0f});
    EditorObject* cargo = runner.Place("cargo", {2.0f, 0.0f});
    EditorObject* button = runner.Place("switch", {0.0f, -3.0f});
    // All three placements must have worked before their records are written to below.
    ASSERT_TRUE(rock && cargo && button);
    // The first asteroid of a new level has the id asteroid_0. The references are written straight
    // into the records, without going through the editor's panels.
    cargo->LevelObjectData()->childOf = "asteroid_0";
    cargo->LevelObjectData()->keepEnabled = true;
    button->LevelObjectData()->switchData = Quorvell::Data::SwitchData{"asteroid_0"};
    runner.Remove(*rock);
    EXPECT_EQ(cargo->LevelObjectData()->childOf, "");
    // The flag goes with the parent, so the cargo is not left with a setting that belonged to the
    // link.
    EXPECT_FALSE(cargo->LevelObjectData()->keepEnabled);
    // The switch keeps its data and only the id inside is emptied, so it remains a switch that has
    // no target.
    EXPECT_EQ(button->LevelObjectData()->switchData->id, "");
    // A new asteroid takes the freed id, and nothing names it by accident.
    ASSERT_NE(runner.Place("asteroid", {-2.0f, 2.0f}), nullptr);
    // Looks at the records as the level would be built, while the checks above read the live
    // objects.
    for (const auto& record : runner.BuiltLevel().levelObjects) {
        EXPECT_NE(record.childOf, "asteroid_0") << record.id;
    }
}

// The title is free text but also gives the file its name, so it must not be able to lead out of
// the folder. Separators inside it become underscores, as in a_b_c.json, and a title that leaves
// nothing usable falls back to level.json.
TEST(EditorFaultsTest, TheExportFileNameStaysInItsFolder) {
    struct Case {
        std::string title;
        std::string file;
    };
    const Case cases[] = {{"../x", "x.json"},
                          {"My Level", "My Level.json"},
                          {"a/b\\c", "a_b_c.json"},
                          {"..", "level.json"},
                          {"", "level.json"}};
    EditorRunner runner(editor_scenario::Setup());
    const testing_support::TempFolder folder;
    runner.Manager().exportFolder = folder.Path();
    for (const Case& c : cases) {
        Quorvell::Data::LevelData level;
        level.title = c.title;
        const std::filesystem::path written = runner.Manager().SaveLevelDataFile(level);
        // The parent folder is compared as well as the name, because a path with ".." in it could
        // end in the right name and still lie elsewhere.
        EXPECT_EQ(written.parent_path(), folder.Path()) << c.title;
        EXPECT_EQ(written.filename().string(), c.file) << c.title;
        std::ifstream in(written);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // Only the file name is changed; the title stored inside stays as typed. It is read back
        // within the loop because the last two cases both write level.json, the second over the
        // first.
        EXPECT_EQ(Quorvell::Data::LevelData::FromJsonText(text).title, c.title);
    }
}

namespace {

// The game's store, except that every delete fails as a lost connection would.
class FailingDeletes : public ForwardingDocumentStore {
public:
    using ForwardingDocumentStore::ForwardingDocumentStore;
    // Deletes nothing: it reads the same document, ignores the answer and then reports a failure.
    // Going through a read makes the failure arrive later, as a real one would, and not inside the
    // call itself.
    void DeleteDocument(const services::DocumentReference& r,
                        services::Completion onDone) override {
        // Answered later, on the game's thread, like every operation.
        inner.GetDocument(r,
                          [onDone](const services::ServiceResultOf<services::DocumentSnapshot>&) {
                              onDone(services::ServiceResult::Failure(
                                  services::ServiceError("docdb", 14, "connection lost")));
                          });
    }
};

// A small level that counts as published, with nothing but its planet. Its id, 5, is also the
// document name that both withdrawal tests use for LevelRef.
Quorvell::Data::LevelData Published() {
    Quorvell::Data::LevelData level;
    level.id = 5;
    level.title = "Published";
    level.memoryTotal = 10;
    Quorvell::Data::LevelObjectData planet("planet", "planet_0");
    planet.transform.SetPosition({0.0f, 6.0f});
    level.levelObjects = {planet};
    return level;
}

}  // namespace

// Withdrawing a level deletes its document, frees its number and takes the author's reward back.
// When the delete fails, the other two must not happen: the level keeps number 5, the counts stay
// at 1 and 100, and the author is told why.
TEST(EditorFaultsTest, AFailedWithdrawalKeepsTheNumberAndTheRewardAndSaysSo) {
    EditorRunner runner(editor_scenario::Setup(Published()));
    services::DocumentStore& store = *services::DocumentStore::DefaultInstance();
    FailingDeletes failing(store);
    // The reference is made through the failing store, so the delete of this document goes to the
    // override above. Later reads use `store` directly and see the real contents.
    EditorManager::LevelRef = failing.Collection("levels").Document("5");
    AuthManager::CurrentUser.missionsCreated = 1;
    AuthManager::CurrentUser.moneyTotal = 100;
    std::string told;
    runner.Manager().OnUnpublishFailed.AddListener([&told](const std::string& m) { told = m; });
    // The reset starts the withdrawal, and its answer comes some frames later, so the test has to
    // wait for the message before it checks anything.
    runner.Manager().ResetEditor();
    editor_scenario::WaitFor(runner, [&told] { return !told.empty(); });
    EXPECT_NE(told.find("connection lost"), std::string::npos) << told;
    EXPECT_TRUE(runner.Manager().panelUnpublishFailed->ActiveSelf());
    EXPECT_TRUE(EditorManager::LevelRef.has_value());
    ASSERT_TRUE(EditorManager::EditorLevelData.has_value());
    EXPECT_EQ(EditorManager::EditorLevelData->id, 5);
    EXPECT_EQ(AuthManager::CurrentUser.missionsCreated, 1);
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 100);
    // Starts as true so that a read that is never answered cannot pass for a number that was not
    // freed.
    bool freed = true;
    bool read = false;
    store.Collection("deletedLevels")
        .Document("5")
        .Get([&](const services::ServiceResultOf<services::DocumentSnapshot>& r) {
            read = true;
            freed = r.IsSucceeded() && r.Value().Exists();
        });
    // The callback writes to local variables, so the test has to wait for the answer before it
    // reads them.
    EXPECT_TRUE(editor_scenario::WaitFor(runner, [&read] { return read; }));
    EXPECT_FALSE(freed);
    EXPECT_EQ(EditorManager::LevelRef->Id(), "5");
    // LevelRef is static and refers to a document of the local `failing` store, so it has to be
    // cleared before that store goes out of scope.
    EditorManager::LevelRef.reset();
}

// The same withdrawal with a store that does delete. The publish reward is taken back in full: 100
// - 60 = 40 money, 9 - 5 = 4 medals, and one mission fewer created.
TEST(EditorFaultsTest, AWithdrawalFreesTheNumberAndTakesTheRewardBack) {
    EditorRunner runner(editor_scenario::Setup(Published()));
    services::DocumentStore& store = *services::DocumentStore::DefaultInstance();
    EditorManager::LevelRef = store.Collection("levels").Document("5");
    AuthManager::CurrentUser.missionsCreated = 1;
    AuthManager::CurrentUser.moneyTotal = 100;
    AuthManager::CurrentUser.medalsTotal = 9;
    runner.Manager().ResetEditor();
    // The reference is cleared when the withdrawal succeeds, which makes it the sign to wait for
    // before the counts are read.
    editor_scenario::WaitFor(runner, [] { return !EditorManager::LevelRef.has_value(); });
    EXPECT_FALSE(EditorManager::LevelRef.has_value());
    EXPECT_EQ(AuthManager::CurrentUser.missionsCreated, 0);
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 40);  // the "publish" reward: 60 and 5
    EXPECT_EQ(AuthManager::CurrentUser.medalsTotal, 4);
}
