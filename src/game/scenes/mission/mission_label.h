#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

/// A label of the mission screen that shows its key's text in the player's language each
/// time it is shown, with the player's name ("{username}") and the level's author
/// ("{author}") filled in. A key without a text shows as it is.
class MissionLabel : public engine::Component {
public:
    /// Scene setting: the translation key.
    std::string key;

    /// Shows the text.
    void OnEnable() override;
    /// The text of `key` in the player's language (English when the language has none).
    static std::string TextOf(const std::string& key);
};
