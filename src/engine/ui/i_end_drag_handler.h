#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

/// Implemented by components of interface elements that want to know when the dragging pointer was
/// released. The event goes to the first object, from the hit element upwards, with such a
/// component.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// Called when the dragging pointer was released.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
