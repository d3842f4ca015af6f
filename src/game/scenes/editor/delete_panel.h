#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class EditorManager;

/// The editor's delete action: a "Delete" button under the other actions, and its confirmation
/// card, whose DeletePanelController shows the question with the warnings that apply (bought
/// memory lost, the published level withdrawn). Confirming runs EditorManager::ResetEditor.
class DeletePanel {
public:
    /// Adds the button to `actions` (below `index` buttons of `spacing` units) and the card to
    /// `canvas`, for `manager`.
    static void Build(engine::GameObject* canvas, engine::GameObject* actions, int index,
                      float spacing, EditorManager* manager);
};
