/*
 * Gives typed access to the keys of one shared settings store. Getters read straight from the
 * store; setters change the value and then call Flush, which turns a disk failure into a
 * remembered message instead of an exception. The store pointer and that message share one mutex,
 * and the store is opened by the first call that needs it. Initialize wipes the store and rebuilds
 * the defaults through the same setters.
 */
#include "game/core/player_prefs_manager.h"

#include <mutex>
#include <utility>

#include "engine/core/debug.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/system_language.h"
#include "services/settings/data_folder.h"

namespace {

// Guards the two variables below, not the reads and writes made on the store itself.
std::mutex storeMutex;
std::shared_ptr<services::SettingsStore> currentStore;
std::optional<std::string> lastWriteError;

// Checking and opening under one lock keeps two first callers from opening two stores.
std::shared_ptr<services::SettingsStore> Current() {
    std::lock_guard lock(storeMutex);
    if (!currentStore) {
        currentStore = std::make_shared<services::SettingsStore>(services::DataFolder::Default());
    }
    return currentStore;
}

}  // namespace

services::SettingsStore& PlayerPrefsManager::Store() {
    return *Current();
}

void PlayerPrefsManager::SetStore(std::shared_ptr<services::SettingsStore> store) {
    std::lock_guard lock(storeMutex);
    currentStore = std::move(store);
    // The old message belonged to the store just replaced.
    lastWriteError.reset();
}

std::optional<std::string> PlayerPrefsManager::LastWriteError() {
    std::lock_guard lock(storeMutex);
    return lastWriteError;
}

// The mutex is taken only after the store's flush returns: Store() locks the same non-recursive
// mutex, so holding it earlier would deadlock. Only SettingsError is caught; other exceptions
// reach the caller.
void PlayerPrefsManager::Flush() {
    try {
        Store().Flush();
        std::lock_guard lock(storeMutex);
        lastWriteError.reset();
    } catch (const services::SettingsError& error) {
        std::lock_guard lock(storeMutex);
        lastWriteError = error.what();
    }
}

std::string PlayerPrefsManager::PlayerName() {
    return Store().GetString(PLAYERNAME_KEY);
}

void PlayerPrefsManager::SetPlayerName(const std::string& value) {
    Store().SetString(PLAYERNAME_KEY, value);
    Flush();
}

bool PlayerPrefsManager::PrivacyPolicyOk() {
    return Store().GetInt(PRIVACYPOLICY_KEY) != 0;
}

void PlayerPrefsManager::SetPrivacyPolicyOk(bool value) {
    Store().SetInt(PRIVACYPOLICY_KEY, value ? 1 : 0);
    Flush();
}

std::string PlayerPrefsManager::Locale() {
    return Store().GetString(LOCALE_KEY);
}

void PlayerPrefsManager::SetLocale(const std::string& value) {
    Store().SetString(LOCALE_KEY, value);
    Flush();
}

float PlayerPrefsManager::MusicVolume() {
    return Store().GetFloat(MUSICVOL_KEY);
}

void PlayerPrefsManager::SetMusicVolume(float value) {
    Store().SetFloat(MUSICVOL_KEY, value);
    Flush();
}

float PlayerPrefsManager::SoundVolume() {
    return Store().GetFloat(SOUNDVOL_KEY);
}

void PlayerPrefsManager::SetSoundVolume(float value) {
    Store().SetFloat(SOUNDVOL_KEY, value);
    Flush();
}

int PlayerPrefsManager::EditorTutorialVersion() {
    return Store().GetInt(EDITOR_TUTORIAL_VERSION);
}

void PlayerPrefsManager::SetEditorTutorialVersion(int value) {
    Store().SetInt(EDITOR_TUTORIAL_VERSION, value);
    Flush();
}

int PlayerPrefsManager::TrainingsCompleted() {
    return Store().GetInt(TRAININGS_COMPLETED);
}

void PlayerPrefsManager::SetTrainingsCompleted(int value) {
    Store().SetInt(TRAININGS_COMPLETED, value);
    Flush();
}

void PlayerPrefsManager::Initialize() {
    Initialize(SystemLanguage::Detect());
}

void PlayerPrefsManager::Initialize(const std::string& systemLanguage) {
    // Deletion comes first, or it would erase the defaults written below.
    Store().DeleteAll();
    Flush();
    SetMusicVolume(-10.0f);
    SetSoundVolume(0.0f);
    SetLocale(LocaleOf(systemLanguage));
}

// An exact match in Const::Lang returns at once, without checking that the game holds texts for
// it.
std::string PlayerPrefsManager::LocaleOf(const std::string& systemLanguage) {
    if (std::optional<std::string> code = Const::Lang.Find(systemLanguage)) {
        return *code;
    }
    const auto& tables = DataManager::Localization.t;
    // Const::Lang must not be empty, since its first entry is dereferenced here. That entry stays
    // the answer when the loop finds no table.
    const LanguageTable::Entry* fallback = &*Const::Lang.begin();
    for (const auto& entry : Const::Lang) {
        // Tables are keyed by locale code, the second half of an entry, not by language name.
        if (tables.count(entry.second) != 0) {
            fallback = &entry;
            break;
        }
    }
    engine::Debug::Log("The game has no texts in the system language \"" + systemLanguage +
                       "\"; it speaks " + fallback->first + " (" + fallback->second + ").");
    return fallback->second;
}
