/*
 * Turns one SDL event at a time into a pointer event. Mouse events need no memory, while touches
 * go through `fingers`, where a finger keeps its index for as long as it is down. A touch claims a
 * slot with TakeSlot, movement finds it with SlotOf, and lifting frees it. `out` is written only
 * when the result is true.
 */
#include "engine/app/sdl/sdl_event_translator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

int SdlEventTranslator::SlotOf(int64_t finger) const {
    for (size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i] == finger) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SdlEventTranslator::TakeSlot(int64_t finger) {
    int slot = SlotOf(finger);
    if (slot >= 0) {
        return slot;
    }
    // The lowest free slot is reused before the list grows. With A in slot 0 and B in slot 1,
    // lifting A and touching with C makes C pointer 1 while B stays pointer 2. Slots are not
    // erased, as that would renumber the fingers still down.
    slot = SlotOf(FREE);
    if (slot < 0) {
        fingers.push_back(finger);
        return static_cast<int>(fingers.size()) - 1;
    }
    fingers[static_cast<size_t>(slot)] = finger;
    return slot;
}

int SdlEventTranslator::FingersDown() const {
    return static_cast<int>(
        std::count_if(fingers.begin(), fingers.end(), [](int64_t f) { return f != FREE; }));
}

bool SdlEventTranslator::Translate(const SDL_Event& event, int windowWidth, int windowHeight,
                                   int outputWidth, int outputHeight, PointerEvent& out) {
    // A window 540 points wide with 1080 output pixels gives 2, so a mouse x of 100 becomes 200.
    // The minimum of 1 avoids dividing by zero for a window without size.
    float scaleX = static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1));
    float scaleY = static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1));
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            out = {PointerPhase::Move, {event.motion.x * scaleX, event.motion.y * scaleY}, 0};
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            out = {event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                   {event.button.x * scaleX, event.button.y * scaleY},
                   0};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int64_t finger = static_cast<int64_t>(event.tfinger.fingerId);
            int slot = event.type == SDL_FINGERDOWN ? TakeSlot(finger) : SlotOf(finger);
            // Movement or lifting of a finger that holds no slot is dropped, since no pointer
            // number belongs to it.
            if (slot < 0) {
                return false;
            }
            PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
            // The slot is freed for the next touch, but `slot` keeps the index, so the Up event
            // carries the same pointer number as its Down.
            if (phase == PointerPhase::Up) {
                fingers[static_cast<size_t>(slot)] = FREE;
            }
            out = {phase,
                   {event.tfinger.x * static_cast<float>(outputWidth),
                    event.tfinger.y * static_cast<float>(outputHeight)},
                   slot + 1};
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
