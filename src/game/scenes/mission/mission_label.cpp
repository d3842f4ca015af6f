/*
 * Finds the text of a key in the player's locale, then in English, and falls back to the key
 * itself; the names of the player and the author are filled in last. Labels do this each time they
 * are enabled, so a changed language shows the next time they appear.
 */
#include "game/scenes/mission/mission_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_manager.h"

namespace {

constexpr const char* FALLBACK_LOCALE = "en";

// The search goes on behind the inserted value, so a name that itself contains the placeholder
// cannot loop forever.
void Fill(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

// Null means no entry, which keeps a missing text apart from an empty one.
const std::string* Lookup(const std::string& locale, const std::string& key) {
    const auto& tables = DataManager::Localization.t;
    auto table = tables.find(locale);
    if (table == tables.end()) {
        return nullptr;
    }
    auto entry = table->second.find(key);
    return entry != table->second.end() ? &entry->second : nullptr;
}

}  // namespace

std::string MissionLabel::TextOf(const std::string& key) {
    const std::string* found = Lookup(PlayerPrefsManager::Locale(), key);
    if (found == nullptr) {
        found = Lookup(FALLBACK_LOCALE, key);
    }
    std::string text = found != nullptr ? *found : key;
    Fill(text, "{username}", AuthManager::CurrentUser.name);
    Fill(text, "{author}", GameManager::LevelData.authorName);
    return text;
}

void MissionLabel::OnEnable() {
    if (auto* text = GetComponent<engine::Text>()) {
        text->SetText(TextOf(key));
    }
}
