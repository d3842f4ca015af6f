/*
 * Checks the player's local settings and the choice of language at start-up, using a real settings
 * store in a temporary folder. The manager under test is static and works on whichever store was
 * set last, so the fixture installs one before each test and takes it away afterwards. Tests write
 * through the manager, then read back through it, through a second store on the same folder, or
 * after a simulated restart. The start-up tests also depend on the localization held by
 * DataManager, which is static too.
 */
#include "game/core/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/log_capture.h"
#include "game/core/data_manager.h"
#include "game/core/startup_prefs.h"
#include "game/data/localization_data.h"
#include "services/settings/temp_folder.h"

namespace {

using services::SettingsStore;
using testing_support::TempFolder;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // Makes the static manager let go of the store before the folder member is destroyed.
    void TearDown() override { PlayerPrefsManager::SetStore(nullptr); }

    // A new store on the same folder, as after a restart of the game.
    void Open() {
        // The new store is constructed before the call that installs it. Clearing first keeps the
        // manager from still holding the old store on the same folder at that moment.
        PlayerPrefsManager::SetStore(nullptr);
        PlayerPrefsManager::SetStore(std::make_shared<SettingsStore>(folder.Path()));
    }

    TempFolder folder;
};

// A missing key reads as an empty string, false or zero. These are not the values Initialize
// writes: music volume reads 0 here but -10 after Initialize.
TEST_F(PrefsTest, CheckKeysNeverWrittenReadTheDefaults) {
    EXPECT_EQ(PlayerPrefsManager::PlayerName(), "");
    EXPECT_FALSE(PlayerPrefsManager::PrivacyPolicyOk());
    EXPECT_EQ(PlayerPrefsManager::Locale(), "");
    EXPECT_EQ(PlayerPrefsManager::MusicVolume(), 0.0f);
    EXPECT_EQ(PlayerPrefsManager::SoundVolume(), 0.0f);
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 0);
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
}

TEST_F(PrefsTest, CheckEveryWriteIsOnDiskAtOnce) {
    PlayerPrefsManager::SetPlayerName("Ada");
    PlayerPrefsManager::SetPrivacyPolicyOk(true);
    PlayerPrefsManager::SetLocale("it");
    PlayerPrefsManager::SetMusicVolume(-12.5f);
    PlayerPrefsManager::SetSoundVolume(-3.0f);
    PlayerPrefsManager::SetEditorTutorialVersion(2);
    PlayerPrefsManager::SetTrainingsCompleted(4);
    // A second store on the folder sees the values without any flush of the first.
    SettingsStore other(folder.Path());
    // The keys are spelled out here on purpose, not taken from the manager's constants: renaming
    // one would cut players off from values already stored on their disks.
    EXPECT_EQ(other.GetString("PLAYERNAME_KEY"), "Ada");
    // The flag is stored as an integer, with 1 for true.
    EXPECT_EQ(other.GetInt("PRIVACYPOLICY_KEY"), 1);
    EXPECT_EQ(other.GetString("LANGUAGE_KEY"), "it");
    EXPECT_EQ(other.GetFloat("MUSICVOL_KEY"), -12.5f);
    EXPECT_EQ(other.GetFloat("SOUNDVOL_KEY"), -3.0f);
    EXPECT_EQ(other.GetInt("EDITOR_TUTORIAL_VERSION"), 2);
    EXPECT_EQ(other.GetInt("TRAININGS_COMPLETED"), 4);
    Open();
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 4);
    EXPECT_TRUE(PlayerPrefsManager::PrivacyPolicyOk());
}

// The constant's name and its value differ. The value is what ends up in the store, so nothing may
// appear under the constant's own name.
TEST_F(PrefsTest, CheckTheLocaleUsesTheLanguageKeyLiteral) {
    EXPECT_STREQ(PlayerPrefsManager::LOCALE_KEY, "LANGUAGE_KEY");
    PlayerPrefsManager::SetLocale("en");
    EXPECT_EQ(PlayerPrefsManager::Store().GetString("LANGUAGE_KEY"), "en");
    EXPECT_FALSE(PlayerPrefsManager::Store().HasKey("LOCALE_KEY"));
}

TEST_F(PrefsTest, CheckAnyNonZeroPrivacyValueReadsTrue) {
    PlayerPrefsManager::Store().SetInt(PlayerPrefsManager::PRIVACYPOLICY_KEY, 7);
    EXPECT_TRUE(PlayerPrefsManager::PrivacyPolicyOk());
    PlayerPrefsManager::SetPrivacyPolicyOk(false);
    EXPECT_EQ(PlayerPrefsManager::Store().GetInt(PlayerPrefsManager::PRIVACYPOLICY_KEY), 0);
}

// Every value set beforehand differs from the one expected afterwards, so a setting that
// Initialize skipped would show up.
TEST_F(PrefsTest, CheckInitializeResetsProgressAndSetsTheDefaults) {
    PlayerPrefsManager::SetTrainingsCompleted(6);
    PlayerPrefsManager::SetEditorTutorialVersion(3);
    PlayerPrefsManager::SetMusicVolume(-40.0f);
    PlayerPrefsManager::SetPlayerName("old");
    PlayerPrefsManager::Initialize("English");
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 0);
    EXPECT_EQ(PlayerPrefsManager::MusicVolume(), -10.0f);
    EXPECT_EQ(PlayerPrefsManager::SoundVolume(), 0.0f);
    EXPECT_EQ(PlayerPrefsManager::Locale(), "en");
    EXPECT_EQ(PlayerPrefsManager::PlayerName(), "");
    Open();  // and so it stays after a restart
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
    EXPECT_EQ(PlayerPrefsManager::MusicVolume(), -10.0f);
    // An absent key would also read as 0, so only this check proves that the sound volume was
    // really written.
    EXPECT_TRUE(PlayerPrefsManager::Store().HasKey(PlayerPrefsManager::SOUNDVOL_KEY));
}

TEST_F(PrefsTest, CheckInitializeOnAnItalianPhoneStoresIt) {
    PlayerPrefsManager::Initialize("Italian");
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
}

// The unsupported language affects only the locale; the progress reset and the default volume are
// applied as usual.
TEST_F(PrefsTest, CheckInitializeWithALanguageOutsideLangSpeaksEnglish) {
    PlayerPrefsManager::SetTrainingsCompleted(2);
    PlayerPrefsManager::Initialize("German");
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
    EXPECT_EQ(PlayerPrefsManager::MusicVolume(), -10.0f);
    EXPECT_EQ(PlayerPrefsManager::Locale(), "en");
}

// A locale already stored wins over the language of the system.
TEST_F(PrefsTest, CheckAStoredLocaleSurvivesTheStartUpOnAnEnglishPhone) {
    PlayerPrefsManager::SetLocale("it");
    StartupPrefs::SetPlayerPrefs("English");
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
}

TEST_F(PrefsTest, CheckTheStartUpStoresTheSystemLocaleWhenNoneIsStored) {
    StartupPrefs::SetPlayerPrefs("Italian");
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
}

TEST_F(PrefsTest, CheckALanguageWithoutTextsFallsBackToTheFirstLanguageWithATable) {
    struct Case {
        // The system language passed to the start-up. For a logged case, this name must also
        // appear in one of the log lines.
        const char* language;
        std::vector<std::string> tables;  // the held localization's tables ({}: none held)
        const char* locale;
        bool logged;
    };
    // German and Japanese have no locale of their own here, so they take one from the held tables,
    // or "en" when none are held. Italian keeps "it" even though only an English table is held,
    // and nothing is logged for it.
    const Case cases[] = {
        {"German", {}, "en", true},       {"Japanese", {"en", "it"}, "en", true},
        {"German", {"it"}, "it", true},  // a localization without English
        {"Italian", {"en"}, "it", false}, {"English", {}, "en", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " with " + std::to_string(c.tables.size()) +
                     " table(s)");
        Quorvell::Data::LocalizationData texts;
        for (const std::string& code : c.tables) {
            texts.t[code] = {{"hello", code}};
        }
        // Drops the tables of the previous case; otherwise the cases without tables would still
        // see them.
        DataManager::ForgetAppData();
        if (!c.tables.empty()) {
            DataManager::HoldLocalization(texts);
        }
        const engine_test::LogCapture lines(engine::LogLevel::Info);
        // An empty locale counts as none stored. Without this, the locale chosen in the previous
        // case would be kept.
        PlayerPrefsManager::SetLocale("");
        StartupPrefs::SetPlayerPrefs(c.language);
        EXPECT_EQ(PlayerPrefsManager::Locale(), c.locale);
        bool named = false;
        for (const std::string& line : lines.Lines()) {
            named = named || line.find(c.language) != std::string::npos;
        }
        EXPECT_EQ(named, c.logged);
    }
    DataManager::ForgetAppData();
    PlayerPrefsManager::SetLocale("it");
    StartupPrefs::SetPlayerPrefs("German");  // a stored locale is kept
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
}

TEST_F(PrefsTest, CheckAWriteThatCannotReachTheDiskIsReportedNotThrown) {
    // The temporary stream is closed at the end of the statement, so a plain file exists before
    // the store is given a folder path that runs through it.
    std::ofstream(folder.Path() / "blocker") << "a file where a folder should be";
    PlayerPrefsManager::SetStore(std::make_shared<SettingsStore>(folder.Path() / "blocker" / "q"));
    EXPECT_NO_THROW(PlayerPrefsManager::SetTrainingsCompleted(3));
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 3);  // kept in memory
    ASSERT_TRUE(PlayerPrefsManager::LastWriteError().has_value());
    // The reported error has to name the path, so that the cause can be found from the message
    // alone.
    EXPECT_NE(PlayerPrefsManager::LastWriteError()->find("blocker"), std::string::npos);
}

}  // namespace
