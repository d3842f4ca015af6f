#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/pointer_event.h"

union SDL_Event;

namespace engine {

/// Turns SDL's mouse and touch events into pointer events in output pixels: the left mouse
/// button and the mouse's movement are pointer 0, fingers are pointers 1, 2, ... in the order
/// they touch (the first finger down is 1 while it stays down). Mouse events that SDL makes
/// up from touches are ignored, touch positions (fractions of the window) are scaled to the
/// output, and mouse positions (window points) are scaled to the output's pixels (high DPI).
class SdlEventTranslator {
public:
    /// Translates one event; false when it is not pointer input.
    bool Translate(const SDL_Event& event, int windowWidth, int windowHeight, int outputWidth,
                   int outputHeight, PointerEvent& out);
    /// Fingers currently down.
    int FingersDown() const;

private:
    int SlotOf(int64_t finger) const;
    int TakeSlot(int64_t finger);

    std::vector<int64_t> fingers;  // slot index -> finger id, FREE when unused
    static constexpr int64_t FREE = -1;
};

}  // namespace engine
