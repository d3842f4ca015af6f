/*
 * Checks the import of level files from a folder into a document storage, using fixture files and
 * a fresh database for each store. An import numbers published and training levels separately,
 * fills an empty store and leaves a filled one alone. A bad file makes the whole import throw, so
 * the tests look at both the error text and the collections afterwards.
 */
#include "services/docdb/import_bundled_levels.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/settings/temp_folder.h"

namespace {

using nlohmann::json;
using services::ImportBundledLevels;
using services::QueryRequest;
using services::SqliteDocumentStorage;
using services::StorageError;
using testing_support::TempFolder;

// The build supplies the source directory, so the tests do not depend on the working directory.
const std::filesystem::path FIXTURES =
    std::filesystem::path(QUORVELL_TEST_SOURCE_DIR) / "services/docdb/fixtures";

// A request with only a collection set has no filter, so it counts every document in it.
std::int64_t CountOf(SqliteDocumentStorage& storage, const std::string& collection) {
    QueryRequest all;
    all.collection = collection;
    return storage.Count(all);
}

TEST(ImportBundledLevelsTest, CheckAnEmptyStoreGetsTheLevelsNumberedInFileNameOrder) {
    TempFolder folder;
    SqliteDocumentStorage storage(folder.Path() / "quorvell.db");
    const auto report = ImportBundledLevels(storage, FIXTURES / "levels");
    EXPECT_FALSE(report.skipped);
    EXPECT_EQ(report.published, 2);
    EXPECT_EQ(report.training, 2);

    // Get returns an optional, and the number in the document must match the id it is stored
    // under.
    const json first = *storage.Get("levels", "1");
    EXPECT_EQ(first["title"], "First light");
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(first["isTraining"], false);
    EXPECT_EQ(first["levelObjects"].size(), 2u);
    EXPECT_EQ((*storage.Get("levels", "2"))["title"], "Second light");
    EXPECT_EQ((*storage.Get("levels", "2"))["id"], 2);
    EXPECT_EQ(CountOf(storage, "levels"), 2);

    EXPECT_EQ((*storage.Get("trainingLevels", "1"))["levelObjects"].size(), 1u);
    EXPECT_EQ((*storage.Get("trainingLevels", "2"))["isTraining"], true);
    EXPECT_EQ(CountOf(storage, "trainingLevels"), 2);
}

TEST(ImportBundledLevelsTest, CheckAStoreThatHoldsLevelsIsLeftAlone) {
    TempFolder folder;
    SqliteDocumentStorage storage(folder.Path() / "quorvell.db");
    ImportBundledLevels(storage, FIXTURES / "levels");
    // One level is edited and one deleted, so a second import that overwrote levels or filled gaps
    // would show up in one of the checks below.
    storage.Update("levels", "1", "title", "Changed by its author");
    storage.Delete("levels", "2");

    const auto again = ImportBundledLevels(storage, FIXTURES / "levels");
    EXPECT_TRUE(again.skipped);
    EXPECT_EQ((*storage.Get("levels", "1"))["title"], "Changed by its author");
    EXPECT_FALSE(storage.Get("levels", "2").has_value());

    // Training levels alone also count as a filled store.
    TempFolder other;
    SqliteDocumentStorage trainingOnly(other.Path() / "quorvell.db");
    trainingOnly.Set("trainingLevels", "1", {{"title", "1"}});
    EXPECT_TRUE(ImportBundledLevels(trainingOnly, FIXTURES / "levels").skipped);
    EXPECT_EQ(CountOf(trainingOnly, "levels"), 0);
}

TEST(ImportBundledLevelsTest, CheckABrokenLevelFileImportsNothingAndIsNamed) {
    TempFolder folder;
    SqliteDocumentStorage storage(folder.Path() / "quorvell.db");
    // Works on a copy, so the broken files added below never reach the shared fixtures.
    std::filesystem::copy(FIXTURES / "levels", folder.Path() / "content",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(FIXTURES / "broken_levels/training/no_title.json",
                          folder.Path() / "content/training/no_title.json");
    try {
        ImportBundledLevels(storage, folder.Path() / "content");
        ADD_FAILURE() << "a training level without a title was imported";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("no_title.json"), std::string::npos);
    }
    // The copied folder also holds valid levels, so zero in both collections shows that the import
    // is all or nothing.
    EXPECT_EQ(CountOf(storage, "levels"), 0);
    EXPECT_EQ(CountOf(storage, "trainingLevels"), 0);

    // A number beyond a double is the file's fault too, named the same way.
    std::filesystem::remove(folder.Path() / "content/training/no_title.json");
    // The largest double is about 1.8e308, so 1e400 is well-formed JSON text that the parser still
    // rejects as out of range. The other broken file is removed first so that this one must cause
    // the error.
    std::ofstream(folder.Path() / "content/published/03_huge.json") << R"({"winnings": 1e400})";
    try {
        ImportBundledLevels(storage, folder.Path() / "content");
        ADD_FAILURE() << "a level holding 1e400 was imported";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("03_huge.json"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("not valid JSON"), std::string::npos);
    }
    EXPECT_EQ(CountOf(storage, "levels"), 0);

    // Without the folder there is nothing to import, and that is no error.
    const auto none = ImportBundledLevels(storage, folder.Path() / "missing");
    // The store is still empty here, so the zero comes from the absent folder and not from a
    // filled store being skipped.
    EXPECT_EQ(none.published + none.training, 0);
}

}  // namespace
