#pragma once

namespace engine {
class GameObject;
}

class EditorManager;
class ObjectControlPanel;

/// Builds the editor's object control panel: a modal with the object's id as its title, the
/// twelve field groups in a column (each shown only for the object types it applies to), and
/// confirm and close buttons; hands the manager the panel and its parent and switch lists.
class ControlPanelBuilder {
public:
    /// Path of the confirm button under the editor's canvas.
    static constexpr const char* CONFIRM_BUTTON = "Object Control Panel/Panel/Confirm";
    /// Path of the close button under the editor's canvas.
    static constexpr const char* CLOSE_BUTTON = "Object Control Panel/Panel/Close";

    /// The panel, hidden, under `canvas`, wired to `manager`.
    static ObjectControlPanel* Build(engine::GameObject* canvas, EditorManager& manager);
};
