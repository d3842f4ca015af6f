/*
 * Looks up a label's text in the downloaded tables by locale and then by key, and writes it to the
 * Text beside it.
 */
#include "game/scenes/start/localized_label.h"

#include <utility>

#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"

void LocalizedLabel::SetKey(std::string newKey, std::string newFallback) {
    key = std::move(newKey);
    fallback = std::move(newFallback);
    Refresh();
}

void LocalizedLabel::Refresh() {
    if (auto* label = GetComponent<engine::Text>()) {
        label->SetText(Text(key, fallback));
    }
}

void LocalizedLabel::OnEnable() {
    Refresh();
}

// A missing locale table and a missing key both lead to the fallback. A key that exists with an
// empty text returns that empty text.
std::string LocalizedLabel::Text(const std::string& key, const std::string& fallback) {
    const auto& tables = DataManager::Localization.t;
    const auto table = tables.find(PlayerPrefsManager::Locale());
    if (table != tables.end()) {
        const auto text = table->second.find(key);
        if (text != table->second.end()) {
            return text->second;
        }
    }
    return fallback;
}
