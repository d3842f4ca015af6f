#pragma once

#include <functional>

namespace engine {
class GameObject;
}

/// The main screen's entries that other screens bring along. Each is a builder that adds its
/// screen (a panel) to the main screen's canvas and returns the action that opens it; the main
/// screen calls it while it is built. While a builder is not set, its entry button is hidden,
/// so the main screen never shows an entry that leads nowhere.
///
/// The shop sets `Shop`; the editor sets `Editor` (the entry to the level editor) and
/// `OwnLevels` (the player's published levels); the last two follow the player's progress
/// (MainScreenManager::CheckActivations).
struct MainScreenEntries {
    /// Builds a screen on the main canvas; returns what opens it.
    using Builder = std::function<std::function<void()>(engine::GameObject& canvas)>;

    /// The shop.
    static Builder Shop;
    /// The level editor.
    static Builder Editor;
    /// The player's own levels.
    static Builder OwnLevels;
};
