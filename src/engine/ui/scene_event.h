#pragma once

#include "engine/core/event.h"

namespace engine {

/// An event that a scene wires to its targets when it is built (a button's click, a field's
/// value change): an Event with the names interface code uses. Used with no argument, a
/// string, a boolean, a number or an index.
template <class... Args>
class SceneEvent : public Event<Args...> {
public:
    /// Removes every listener.
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine
