/*
 * Runs SettingsStore on real files, often writing with one store and opening a second on the same
 * folder to stand for a restart. Changes stay in memory until Flush or the destructor writes
 * settings.json by way of a temp file and a rename. Loading happens in the constructor: a file
 * that is not a JSON object is moved aside whole, while single entries of unsupported types are
 * dropped alone, and LoadProblem tells of both.
 */
#include "services/settings/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "services/settings/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using services::SettingsStore;
using testing_support::TempFolder;

// A file that can't be opened reads as an empty string, just like an empty file, so tests that
// care about the difference also ask fs::exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before a store opens it. Earlier content is replaced.
    std::ofstream(path) << text;
}

std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // rfind with position 0 matches only at the start of the name. The rest of the name is the
        // store's choice and is left open here.
        if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SettingsStoreTest, CheckKeysNeverWrittenReadTheDefaults) {
    TempFolder folder;
    SettingsStore store(folder.Path());
    EXPECT_EQ(store.GetString("LANGUAGE_KEY"), "");
    EXPECT_EQ(store.GetInt("TRAININGS_COMPLETED"), 0);
    EXPECT_EQ(store.GetFloat("MUSICVOL_KEY"), 0.0f);
    EXPECT_EQ(store.GetInt("X", 7), 7);
    EXPECT_FALSE(store.HasKey("LANGUAGE_KEY"));
    // A missing file is the normal first start and not a problem to report, unlike an empty one.
    EXPECT_FALSE(store.LoadProblem().has_value());
}

TEST(SettingsStoreTest, CanStoreStringsIntegersAndFloats) {
    TempFolder folder;
    SettingsStore store(folder.Path());
    store.SetString("s", "it");
    store.SetInt("i", -3);
    store.SetFloat("f", -10.5f);
    EXPECT_EQ(store.GetString("s"), "it");
    EXPECT_EQ(store.GetInt("i"), -3);
    EXPECT_EQ(store.GetFloat("f"), -10.5f);
    EXPECT_TRUE(store.HasKey("s"));
}

// Values are not converted between types: the text "5" is not read as the integer 5, nor the
// integer 4 as 4.0. The caller's default comes back instead.
TEST(SettingsStoreTest, CheckReadingAKeyAsAnotherTypeGivesTheDefault) {
    TempFolder folder;
    SettingsStore store(folder.Path());
    store.SetString("k", "5");
    EXPECT_EQ(store.GetInt("k"), 0);
    EXPECT_EQ(store.GetFloat("k", 2.0f), 2.0f);
    store.SetInt("n", 4);
    EXPECT_EQ(store.GetString("n", "none"), "none");
    EXPECT_EQ(store.GetFloat("n"), 0.0f);
}

TEST(SettingsStoreTest, CheckValuesSurviveARestartOnTheSameFolder) {
    TempFolder folder;
    {
        SettingsStore store(folder.Path());
        store.SetString("LANGUAGE_KEY", "it");
        store.SetInt("TRAININGS_COMPLETED", 6);
        store.SetFloat("MUSICVOL_KEY", -10.0f);
        // 0.1 has no exact binary form, so the equality after the restart holds only if the text
        // written reads back to the very same float.
        store.SetFloat("SOUNDVOL_KEY", 0.1f);
        store.Flush();
    }
    SettingsStore again(folder.Path());
    EXPECT_EQ(again.GetString("LANGUAGE_KEY"), "it");
    EXPECT_EQ(again.GetInt("TRAININGS_COMPLETED"), 6);
    EXPECT_EQ(again.GetFloat("MUSICVOL_KEY"), -10.0f);
    EXPECT_EQ(again.GetFloat("SOUNDVOL_KEY"), 0.1f);
    // A float keeps its type across the restart, also when integral.
    EXPECT_EQ(again.GetInt("MUSICVOL_KEY"), 0);
    EXPECT_FALSE(again.LoadProblem().has_value());
}

TEST(SettingsStoreTest, CheckTheFileIsReadableJson) {
    TempFolder folder;
    SettingsStore store(folder.Path());
    store.SetFloat("SOUNDVOL_KEY", 0.1f);
    store.SetInt("EDITOR_TUTORIAL_VERSION", 2);
    store.Flush();
    const auto root = nlohmann::json::parse(ReadFile(store.FilePath()));
    EXPECT_EQ(root["EDITOR_TUTORIAL_VERSION"], 2);
    // Widened to a double, 0.1f would be written as 0.10000000149011612. The file must hold the
    // short form that still reads back to the same float.
    EXPECT_EQ(root["SOUNDVOL_KEY"].dump(), "0.1");
}

TEST(SettingsStoreTest, CheckUnflushedChangesAreWrittenByTheDestructor) {
    TempFolder folder;
    {
        // No Flush is called in this scope, so the value can reach the second store only through
        // the destructor.
        SettingsStore store(folder.Path());
        store.SetInt("a", 1);
    }
    SettingsStore again(folder.Path());
    EXPECT_EQ(again.GetInt("a"), 1);
}

TEST(SettingsStoreTest, CanDeleteAKeyAndEverything) {
    TempFolder folder;
    {
        SettingsStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        // Both keys are put in the file first, so the next start shows that DeleteKey removes a
        // key from the file too and not only from memory.
        store.Flush();
        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        store.Flush();
    }
    {
        SettingsStore store(folder.Path());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        store.Flush();
    }
    SettingsStore store(folder.Path());
    EXPECT_TRUE(store.Keys().empty());
}

TEST(SettingsStoreTest, CheckTheFolderIsCreatedOnTheFirstFlush) {
    TempFolder folder;
    const fs::path nested = folder.Path() / "deep" / "quorvell";
    SettingsStore store(nested);
    // Opening a store leaves the disk untouched. The first Flush then has two missing levels to
    // create, "deep" and "quorvell".
    EXPECT_FALSE(fs::exists(nested));
    store.SetString("k", "v");
    store.Flush();
    EXPECT_TRUE(fs::exists(nested / "settings.json"));
}

TEST(SettingsStoreTest, CheckADamagedFileIsSetAsideAndReported) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.json";
    WriteFile(file, R"({"LANGUAGE_KEY": "it", "TRAININGS_COMP)");  // cut off mid-write
    SettingsStore store(folder.Path());
    ASSERT_TRUE(store.LoadProblem().has_value());
    EXPECT_NE(store.LoadProblem()->find("damaged"), std::string::npos) << *store.LoadProblem();
    EXPECT_TRUE(store.Keys().empty());
    // The damaged content is kept under a new name, not emptied.
    const auto aside = SetAsideFiles(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_TRUE(store.SetAsidePath().has_value());
    EXPECT_EQ(*store.SetAsidePath(), aside[0]);
    EXPECT_EQ(ReadFile(aside[0]), R"({"LANGUAGE_KEY": "it", "TRAININGS_COMP)");
    EXPECT_NE(store.LoadProblem()->find(aside[0].string()), std::string::npos);
    // The file was moved and not copied, which leaves its name free for the fresh one written
    // below.
    EXPECT_FALSE(fs::exists(file));
    // The store works on and writes a fresh file.
    store.SetString("LANGUAGE_KEY", "en");
    store.Flush();
    SettingsStore again(folder.Path());
    EXPECT_EQ(again.GetString("LANGUAGE_KEY"), "en");
    EXPECT_FALSE(again.LoadProblem().has_value());
}

// The largest double is about 1.8e308, so 1e400 fails in the parser itself. The whole file is set
// aside, LANGUAGE_KEY with it, whereas an integer that is merely too large costs only its own
// entry.
TEST(SettingsStoreTest, CheckANumberBeyondADoubleIsADamagedFileSetAside) {
    TempFolder folder;
    WriteFile(folder.Path() / "settings.json", R"({"LANGUAGE_KEY": "it", "VOLUME": 1e400})");
    SettingsStore store(folder.Path());  // the game starts: nothing escapes the store
    ASSERT_TRUE(store.LoadProblem().has_value());
    EXPECT_NE(store.LoadProblem()->find("not valid JSON"), std::string::npos)
        << *store.LoadProblem();
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_EQ(SetAsideFiles(folder.Path()).size(), 1u);
}

// The text written for MAX is greater than MAX when read as a double, yet rounds to MAX as a
// float. A strict range check before the rounding would drop both values at the next start. The
// smallest denormal covers the other end and must not come back as zero.
TEST(SettingsStoreTest, CheckTheLargestFloatsSurviveASaveAndAStart) {
    TempFolder folder;
    constexpr float MAX = std::numeric_limits<float>::max();
    WriteFile(folder.Path() / "settings.json", R"({"HIGH": 3.4028234e38, "LOW": -3.4028234e38})");
    {
        SettingsStore store(folder.Path());
        EXPECT_EQ(store.GetFloat("HIGH"), MAX);
        EXPECT_EQ(store.GetFloat("LOW"), -MAX);
        store.SetFloat("TINY", std::numeric_limits<float>::denorm_min());
        store.Flush();  // writes 3.4028235e+38, just above the largest float
    }
    SettingsStore again(folder.Path());
    EXPECT_FALSE(again.LoadProblem().has_value()) << *again.LoadProblem();
    EXPECT_EQ(again.GetFloat("HIGH"), MAX);
    EXPECT_EQ(again.GetFloat("LOW"), -MAX);
    EXPECT_EQ(again.GetFloat("TINY"), std::numeric_limits<float>::denorm_min());
}

TEST(SettingsStoreTest, CheckAFileWhoseRootIsNoObjectIsDamaged) {
    TempFolder folder;
    // This is valid JSON, but an array has no keys to read settings from, so it is treated like
    // broken text.
    WriteFile(folder.Path() / "settings.json", "[1, 2, 3]");
    SettingsStore store(folder.Path());
    ASSERT_TRUE(store.LoadProblem().has_value());
    EXPECT_EQ(SetAsideFiles(folder.Path()).size(), 1u);
}

TEST(SettingsStoreTest, CheckAnEmptyFileIsDamaged) {
    TempFolder folder;
    WriteFile(folder.Path() / "settings.json", "");
    SettingsStore store(folder.Path());
    EXPECT_TRUE(store.LoadProblem().has_value());
    EXPECT_EQ(SetAsideFiles(folder.Path()).size(), 1u);
}

// The second file must not overwrite the first one set aside. Both are moved within moments of
// each other, so a name made from a coarse time alone could clash.
TEST(SettingsStoreTest, CheckTwoDamagedFilesGetTwoNames) {
    TempFolder folder;
    WriteFile(folder.Path() / "settings.json", "{");
    { SettingsStore store(folder.Path()); }
    WriteFile(folder.Path() / "settings.json", "{{");
    { SettingsStore store(folder.Path()); }
    EXPECT_EQ(SetAsideFiles(folder.Path()).size(), 2u);
}

TEST(SettingsStoreTest, CheckEntriesOfUnsupportedTypesAreDroppedAndReported) {
    TempFolder folder;
    WriteFile(folder.Path() / "settings.json",
              R"({"LANGUAGE_KEY": "it", "odd": [1], "flag": true, "huge": 99999999999})");
    SettingsStore store(folder.Path());
    EXPECT_EQ(store.GetString("LANGUAGE_KEY"), "it");
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("flag"));
    EXPECT_FALSE(store.HasKey("huge"));
    ASSERT_TRUE(store.LoadProblem().has_value());
    EXPECT_NE(store.LoadProblem()->find("odd"), std::string::npos);
    // The file itself is sound, so it stays in place and the good entry is kept.
    EXPECT_TRUE(SetAsideFiles(folder.Path()).empty());
}

TEST(SettingsStoreTest, CheckALeftoverTempFileNeverReplacesGoodData) {
    TempFolder folder;
    {
        SettingsStore store(folder.Path());
        store.SetString("LANGUAGE_KEY", "it");
        store.SetInt("TRAININGS_COMPLETED", 3);
        store.Flush();
    }
    // A crash during the next write leaves a half-written temp file beside the good one.
    const fs::path temp = folder.Path() / "settings.json.tmp";
    WriteFile(temp, R"({"LANGUAGE_KEY": "en", "TRAINI)");
    SettingsStore store(folder.Path());
    EXPECT_EQ(store.GetString("LANGUAGE_KEY"), "it");
    EXPECT_EQ(store.GetInt("TRAININGS_COMPLETED"), 3);
    EXPECT_FALSE(store.LoadProblem().has_value());
    // Opening the store also clears the leftover away, so it can't be in the way of the next
    // write.
    EXPECT_FALSE(fs::exists(temp));
    // Even a complete temp file is not taken: only a finished rename publishes data.
    WriteFile(temp, R"({"LANGUAGE_KEY": "en"})");
    SettingsStore again(folder.Path());
    EXPECT_EQ(again.GetString("LANGUAGE_KEY"), "it");
}

// From the second round on, each write has to replace an existing file. After every Flush the file
// parses, holds the newest value and has no temp file beside it.
TEST(SettingsStoreTest, CheckEachFlushLeavesOnlyTheCompleteFile) {
    TempFolder folder;
    SettingsStore store(folder.Path());
    for (int i = 0; i < 20; ++i) {
        store.SetInt("TRAININGS_COMPLETED", i);
        store.Flush();
        const auto root = nlohmann::json::parse(ReadFile(store.FilePath()));
        EXPECT_EQ(root["TRAININGS_COMPLETED"], i);
        EXPECT_FALSE(fs::exists(folder.Path() / "settings.json.tmp"));
    }
}

TEST(SettingsStoreTest, CheckAFailedWriteThrowsAndKeepsTheOldFileAndTheValues) {
    TempFolder folder;
    SettingsStore store(folder.Path());
    store.SetString("k", "old");
    store.Flush();
    // A folder squatting on the temp file's name makes the write fail, for any user.
    const fs::path temp = folder.Path() / "settings.json.tmp";
    fs::create_directory(temp);
    store.SetString("k", "new");
    // The failure comes before the rename, so settings.json still holds "old" while memory already
    // holds "new".
    EXPECT_THROW(store.Flush(), services::SettingsError);
    EXPECT_EQ(store.GetString("k"), "new");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(store.FilePath()))["k"], "old");
    fs::remove(temp);
    store.Flush();  // tried again: the change was kept
    EXPECT_EQ(nlohmann::json::parse(ReadFile(store.FilePath()))["k"], "new");
}

TEST(SettingsStoreTest, CheckAFolderThatCannotBeCreatedIsReported) {
    TempFolder folder;
    WriteFile(folder.Path() / "blocker", "a file, not a folder");
    // A path that runs through a regular file can't be created by any user, so the test doesn't
    // depend on permissions.
    SettingsStore store(folder.Path() / "blocker" / "quorvell");
    // This change is still unsaved when the store is destroyed, so the destructor meets the same
    // failure. It must not let the exception out, as that would end the program.
    store.SetInt("a", 1);
    try {
        store.Flush();
        FAIL() << "expected a SettingsError";
    } catch (const services::SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("blocker"), std::string::npos) << error.what();
    }
}

TEST(SettingsStoreTest, CheckNonFiniteFloatsAreStoredAsZero) {
    TempFolder folder;
    SettingsStore store(folder.Path());
    // JSON has no way to write infinity, so zero is stored in its place.
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    store.Flush();
    SettingsStore again(folder.Path());
    // The default of 1 tells a stored zero from a key that is missing.
    EXPECT_EQ(again.GetFloat("f", 1.0f), 0.0f);
}

}  // namespace
