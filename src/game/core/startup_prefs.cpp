/*
 * Fills in the display language only while none is stored, so a later start never overwrites the
 * player's choice.
 */
#include "game/core/startup_prefs.h"

#include "game/core/const.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/system_language.h"

void StartupPrefs::SetPlayerPrefs(const std::string& systemLanguage) {
    if (PlayerPrefsManager::Locale().empty()) {
        PlayerPrefsManager::SetLocale(PlayerPrefsManager::LocaleOf(systemLanguage));
    }
}

void StartupPrefs::SetPlayerPrefs() {
    SetPlayerPrefs(SystemLanguage::Detect());
}
