#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

/// Implemented by components of interface elements that want to know when the pointer that went
/// down on the element was released (anywhere). The event goes to the first object, from the hit
/// element upwards, with such a component.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Called when the pointer that went down on the element was released (anywhere).
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
