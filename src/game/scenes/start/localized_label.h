#pragma once

#include <string>

#include "engine/core/component.h"

/// Shows the text of a translation key on the text of its own object, in the player's
/// language, each time it is enabled. Until the translations are downloaded (or when they
/// could not be) it shows its fallback, so a screen reads well even without them.
class LocalizedLabel : public engine::Component {
public:
    /// The translation key.
    std::string key;
    /// The text shown when the key has no translation.
    std::string fallback;

    /// Sets the key (and its fallback) and shows it at once.
    void SetKey(std::string newKey, std::string newFallback);
    /// Shows the text again.
    void Refresh();
    void OnEnable() override;

    /// The text of `key` in the stored locale, or `fallback` when there is none.
    static std::string Text(const std::string& key, const std::string& fallback);
};
