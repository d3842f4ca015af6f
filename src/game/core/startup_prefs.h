#pragma once

#include <string>

/// The local-settings step of the start-up (`DataManager.SetPlayerPrefs`), kept
/// engine-free so that `DataManager` only calls it.
class StartupPrefs {
public:
    /// When the stored `PlayerPrefsManager::Locale` is empty, stores `Const::Lang` of
    /// `systemLanguage` as the locale; otherwise does nothing. Throws std::out_of_range (the
    /// look-up failure, whose message `onFaulted` carries) for a language not in `Const::Lang`
    /// when no locale is stored yet.
    static void SetPlayerPrefs(const std::string& systemLanguage);
    /// The same with the language of SystemLanguage::Detect().
    static void SetPlayerPrefs();
};
