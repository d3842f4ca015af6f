/*
 * Picks the delete warnings from the state of EditorManager::EditorLevelData each time the panel
 * is enabled.
 */
#include "game/editor/publish/delete_panel_controller.h"

#include "engine/core/game_object.h"
#include "game/editor/editor_manager.h"

void DeletePanelController::OnEnable() {
    const auto& level = EditorManager::EditorLevelData;
    // Without a level only the question shows; testing `level` first keeps its members from being
    // read then.
    const bool shown[3] = {true, level && level->memoryAdded > 0, level && level->id > 0};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (engine::GameObject* text = texts[i].Get()) {
            text->SetActive(shown[i]);
        }
    }
}

void DeletePanelController::OnDisable() {
    for (const auto& handle : texts) {
        if (engine::GameObject* text = handle.Get()) {
            text->SetActive(false);
        }
    }
}
