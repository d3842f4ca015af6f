#pragma once

#include <vector>

namespace engine {
class GameObject;
}

class EditorTutorialSequence;

/// Builds the editor tutorial: its panel (counter, text, button) above the palette, the
/// highlight markers framing the parts of the editor the panels point at, and the sequence.
class TutorialBuilder {
public:
    /// Path of the tutorial panel's button under the editor's canvas.
    static constexpr const char* NEXT_BUTTON = "Tutorial Panel/Next";

    /// The tutorial under `canvas`; `highlighted` are the elements the markers frame, in
    /// marker order (a null entry gets no marker).
    static EditorTutorialSequence* Build(engine::GameObject* canvas,
                                         const std::vector<engine::GameObject*>& highlighted);
};
