#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

/// Implemented by components of interface elements that want to know when the pointer went down on
/// the element (or a child without its own handler). The event goes to the first object, from the
/// hit element upwards, with such a component.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// Called when the pointer went down on the element (or a child without its own handler).
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
