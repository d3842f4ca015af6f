#pragma once

#include <string>

/// The local-settings step of the start-up (`DataManager.SetPlayerPrefs`), kept
/// engine-free so that `DataManager` only calls it.
class StartupPrefs {
public:
    /// When the stored `PlayerPrefsManager::Locale` is empty, stores the locale of
    /// `systemLanguage` (PlayerPrefsManager::LocaleOf: English for a language the game has no
    /// texts for); otherwise does nothing.
    static void SetPlayerPrefs(const std::string& systemLanguage);
    /// The same with the language of SystemLanguage::Detect().
    static void SetPlayerPrefs();
};
