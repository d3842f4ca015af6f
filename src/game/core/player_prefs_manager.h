#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/settings/settings_store.h"

/// The single owner of every key of the local settings store. Each property reads or
/// writes one key; every write is flushed to disk at once. A key never written reads as the
/// store's default: "" for strings, 0 for integers, 0.0 for floats.
///
/// The game keeps one process-wide store: `Store()` opens `settings.json` in the default data
/// folder on first use; `SetStore` replaces it (tests give a store in a temporary folder).
/// A write that cannot reach the disk keeps the value in memory (a later write tries again)
/// and is reported by `LastWriteError()`, so that a full disk never stops the game.
class PlayerPrefsManager {
public:
    static constexpr const char* PLAYERNAME_KEY = "PLAYERNAME_KEY";
    static constexpr const char* PRIVACYPOLICY_KEY = "PRIVACYPOLICY_KEY";
    /// The key of `Locale`; note its literal "LANGUAGE_KEY".
    static constexpr const char* LOCALE_KEY = "LANGUAGE_KEY";
    static constexpr const char* MUSICVOL_KEY = "MUSICVOL_KEY";
    static constexpr const char* SOUNDVOL_KEY = "SOUNDVOL_KEY";
    static constexpr const char* EDITOR_TUTORIAL_VERSION = "EDITOR_TUTORIAL_VERSION";
    static constexpr const char* TRAININGS_COMPLETED = "TRAININGS_COMPLETED";

    /// The player's name (string); no operation reads or writes it.
    static std::string PlayerName();
    static void SetPlayerName(const std::string& value);
    /// Privacy policy accepted (integer 1; any non-zero reads true); no operation uses it.
    static bool PrivacyPolicyOk();
    static void SetPrivacyPolicyOk(bool value);
    /// The display language, a locale code of `Const::Lang` ("" when never stored).
    static std::string Locale();
    static void SetLocale(const std::string& value);
    /// The music mixer level in decibels.
    static float MusicVolume();
    static void SetMusicVolume(float value);
    /// The sound-effect mixer level in decibels.
    static float SoundVolume();
    static void SetSoundVolume(float value);
    /// The editor tutorial version last finished.
    static int EditorTutorialVersion();
    static void SetEditorTutorialVersion(int value);
    /// The count of completed trainings (also the index of the training being played).
    static int TrainingsCompleted();
    static void SetTrainingsCompleted(int value);

    /// The locale of `systemLanguage` in `Const::Lang`. A language the game has no texts for
    /// falls back, with a log line, to the first language of `Const::Lang` that has a table in
    /// the held localization (the first of `Const::Lang` while none is held): English.
    static std::string LocaleOf(const std::string& systemLanguage);

    /// Deletes every key, then sets MusicVolume -10, SoundVolume 0 and Locale to the locale of
    /// the device's system language (SystemLanguage::Detect, through LocaleOf), each write
    /// flushed.
    static void Initialize();
    /// The same with the system language given.
    static void Initialize(const std::string& systemLanguage);

    /// The process-wide store, opened in services::DataFolder::Default() on first use. Do not
    /// keep the reference across a SetStore call (main thread only, like the rest of the game).
    static services::SettingsStore& Store();
    /// Replaces the process-wide store; an empty pointer makes Store() open the default again.
    static void SetStore(std::shared_ptr<services::SettingsStore> store);
    /// The message of the last write that failed to reach the disk, or nothing.
    static std::optional<std::string> LastWriteError();

private:
    static void Flush();
};
