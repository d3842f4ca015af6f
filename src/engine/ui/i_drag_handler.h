#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

/// Implemented by components of interface elements that want to know when the dragging pointer
/// moved, wherever it is now. The event goes to the first object, from the hit element upwards,
/// with such a component.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Called when the dragging pointer moved, wherever it is now.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
