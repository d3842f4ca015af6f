#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}  // namespace engine

/// Fills the editor's delete confirmation with the warnings that apply: always the question;
/// that the memory bought for the level is lost when some was bought; that the published level
/// is withdrawn when it is published.
class DeletePanelController : public engine::Component {
public:
    /// Scene setting: [0] the question, [1] the memory warning, [2] the withdrawal warning.
    std::array<engine::Handle<engine::GameObject>, 3> texts;

    /// Shows the texts that apply.
    void OnEnable() override;
    /// Hides them all.
    void OnDisable() override;
};
