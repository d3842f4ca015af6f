/*
 * Collects pointer events and back presses between frames and hands them out in ReadInput. Script
 * events join the queue first, so those due now go out in the same phase. Deliver then passes each
 * event to the listeners by priority. Listeners are held as plain pointers, so they must be
 * removed before they are destroyed.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

InputSystem::InputSystem() : actions(std::make_unique<InputActions>()) {
    AddPointerListener(actions.get());
}

InputSystem::~InputSystem() = default;

void InputSystem::Push(const PointerEvent& event) {
    queue.push_back(event);
}

void InputSystem::AddPointerListener(PointerListener* listener) {
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(listener);
    }
}

void InputSystem::RemovePointerListener(PointerListener* listener) {
    std::erase(listeners, listener);
    // Entries are nulled, not erased, so the index loop in Deliver keeps its place and skips them.
    std::replace(receivers.begin(), receivers.end(), listener,
                 static_cast<PointerListener*>(nullptr));
}

void InputSystem::ReadInput(World& world) {
    script.PushDue(*this, world.Clock().frameCount, world.Clock().time);
    // Runs before delivery, so a new map reports the old position ahead of this frame's events.
    actions->RunInitialChecks();
    if (!queue.empty()) {
        // Events pushed while these are handed out wait for the next frame.
        delivering.clear();
        delivering.swap(queue);
        for (const PointerEvent& event : delivering) {
            Deliver(event);
        }
        delivering.clear();
    }
    // Presses queued by a handler wait for the next frame too.
    const int presses = backPresses;
    backPresses = 0;
    for (int i = 0; i < presses; ++i) {
        onBackPressed.Invoke();
    }
}

void InputSystem::PushBack() {
    ++backPresses;
}

void InputSystem::Deliver(const PointerEvent& event) {
    // The copy is made per event, so adding a listener cannot disturb the loop. The stable sort
    // keeps listeners of equal priority in the order added.
    receivers = listeners;
    std::stable_sort(receivers.begin(), receivers.end(),
                     [](PointerListener* a, PointerListener* b) {
                         return a->PointerPriority() < b->PointerPriority();
                     });
    for (size_t i = 0; i < receivers.size(); ++i) {
        if (PointerListener* listener = receivers[i]) {
            listener->OnPointerEvent(event);
        }
    }
}

}  // namespace engine
