#pragma once

#include "engine/core/object.h"
#include "engine/core/vec2.h"

namespace engine {

class GameObject;

/// What the interface knows about one pointer (mouse or finger), handed to the handlers of
/// interface elements. Pixel values are output pixels (origin top left, y down, like pointer
/// events); canvas values are units of the canvas of the element concerned (y up), so
/// `canvasDelta` can be added straight to an anchored position.
struct PointerEventData {
    int pointerId = 0;                   ///< 0 for the mouse, finger index + 1 for touches
    Vec2 position;                       ///< where the pointer is, output pixels
    Vec2 delta;                          ///< movement since the previous event, output pixels
    Vec2 pressPosition;                  ///< where the pointer went down, output pixels
    Vec2 canvasPosition;                 ///< where the pointer is, canvas units
    Vec2 canvasDelta;                    ///< movement since the previous event, canvas units
    float scaleFactor = 1.0f;            ///< output pixels per canvas unit of that canvas
    bool pressed = false;                ///< the pointer is held down
    bool dragging = false;               ///< a drag has begun and not ended
    bool eligibleForClick = false;       ///< a release now would be a click
    bool useDragThreshold = true;        ///< false: a drag begins on the first movement
    Handle<GameObject> pointerEnter;     ///< the topmost element under the pointer, if any
    Handle<GameObject> pointerPress;     ///< the element that took the press, if any
    Handle<GameObject> rawPointerPress;  ///< the element hit when the pointer went down
    Handle<GameObject> pointerDrag;      ///< the element receiving the drag, if any
};

}  // namespace engine
