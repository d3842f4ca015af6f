#pragma once

#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

/// The player's own levels on the main screen: a full-screen card with "made/allowed", a new
/// level button (refused at the allowance with a note), one slot per published level (newest
/// change first: title, memory, flights, date, and a press opens it in the editor) and a close
/// button. The list is read when the card first opens.
class OwnLevelsPanel {
public:
    /// Builds the card on `canvas` (hidden); returns what opens it.
    static std::function<void()> Build(engine::GameObject& canvas);
};
