#pragma once

#include <memory>

#include "engine/core/component.h"
#include "game/scenes/editor/editor_templates.h"

/// Keeps the editor's templates for as long as its scene lives.
class EditorAssets : public engine::Component {
public:
    /// The templates (made by the scene).
    std::unique_ptr<EditorTemplates> templates;
};
