#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class LineRenderer;
}

class EditorObject;

/// Colours a gate's laser line in its gate's colour and feeds the line's length to its
/// beam effect every frame.
class LineRendererShaderHelper : public engine::Component {
public:
    /// Scene setting: the line's sorting order.
    int orderInLayer = 5;
    /// The editor object whose colour the line takes, or empty.
    engine::Handle<EditorObject> editorObject;

    /// The line's colours from the editor object.
    void SetColor();
    /// Length, beam parameter and sorting order.
    void Update() override;
    /// Sum of the distances between consecutive points (0 for fewer than two).
    static float GetLineRendererLength(const engine::LineRenderer& line);

private:
    engine::Handle<engine::LineRenderer> lr;
    bool colorSet = false;
};
