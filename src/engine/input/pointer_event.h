#pragma once

#include "engine/core/vec2.h"

namespace engine {

/// What a pointer (mouse button or finger) did.
enum class PointerPhase { Down, Move, Up };

/// One pointer event, already free of the window system: positions are output pixels with the
/// origin at the top left, y down (the same space as RenderBackend).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;  ///< press, movement or release
    Vec2 position;                            ///< output pixels
    int pointerId = 0;                        ///< 0 for the mouse, finger index + 1 for touches
};

/// Receives pointer events in the input phase of a frame. Listeners with a lower priority
/// run first (the UI runs before the input actions, which still see every event).
class PointerListener {
public:
    virtual ~PointerListener() = default;
    /// Order among listeners; lower runs first.
    virtual int PointerPriority() const = 0;
    /// Handles one event.
    virtual void OnPointerEvent(const PointerEvent& event) = 0;
};

}  // namespace engine
