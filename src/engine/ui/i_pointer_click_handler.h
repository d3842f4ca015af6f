#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

/// Implemented by components of interface elements that want to know when the pointer went down and
/// up on the element. The event goes to the first object, from the hit element upwards, with such a
/// component.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Called when the pointer went down and up on the element.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
