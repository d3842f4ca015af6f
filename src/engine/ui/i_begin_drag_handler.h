#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

/// Implemented by components of interface elements that want to know when the pointer that went
/// down on the element moved past the drag threshold. The event goes to the first object, from the
/// hit element upwards, with such a component.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// Called when the pointer that went down on the element moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
