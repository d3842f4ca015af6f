#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/frame_system.h"
#include "engine/core/vec2.h"
#include "engine/input/input_actions.h"
#include "engine/input/pointer_event.h"
#include "engine/input/scripted_input.h"

namespace engine {

/// The input phase of the frame: pointer events pushed since the last frame (by the window,
/// a script or a test) are handed, in order, to every pointer listener by rising priority.
/// The input actions listen with priority 100 and see every event.
class InputSystem : public FrameSystem {
public:
    /// An input system with the input actions listening.
    InputSystem();
    /// Ends the system with its input actions.
    ~InputSystem() override;

    /// Queues an event for the next input phase.
    void Push(const PointerEvent& event);
    /// Adds a listener; adding twice is ignored. Listeners added while events are handed out
    /// get the events that follow.
    void AddPointerListener(PointerListener* listener);
    /// Removes a listener; one removed while events are handed out gets no more of them.
    void RemovePointerListener(PointerListener* listener);
    /// The input-actions facility.
    InputActions& Actions() { return *actions; }
    /// The planned events of headless runs.
    ScriptedInput& Script() { return script; }
    /// Events waiting for the next input phase.
    size_t Pending() const { return queue.size(); }
    /// True while the primary pointer (mouse button or first finger) is held.
    bool IsPrimaryPressed() const { return actions->IsPrimaryPressed(); }
    /// The primary pointer's last position, output pixels from the top left.
    Vec2 PrimaryPosition() const { return actions->PrimaryPosition(); }

    /// Queues a press of the back key (Escape on a keyboard, the phone's back key) for the
    /// next input phase.
    void PushBack();
    /// Raised in the input phase once for each back key press queued before it, after the
    /// pointer events.
    Event<>& OnBackPressed() { return onBackPressed; }

    /// Pushes the script's due events, lets new maps report, then hands out the queue.
    void ReadInput(World& world) override;

private:
    void Deliver(const PointerEvent& event);

    std::unique_ptr<InputActions> actions;
    ScriptedInput script;
    std::vector<PointerListener*> listeners;
    std::vector<PointerEvent> queue;
    int backPresses = 0;
    Event<> onBackPressed;
    // Reused during delivery.
    std::vector<PointerEvent> delivering;
    std::vector<PointerListener*> receivers;
};

}  // namespace engine
