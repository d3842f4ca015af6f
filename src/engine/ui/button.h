#pragma once

#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A widget that raises OnClick when the player presses and releases on it. A button that is
/// not interactable ignores the pointer and looks disabled.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Raised on each click while the button can be used.
    SceneEvent<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
