/*
 * Holds a list of planned pointer events and pushes each one once when its frame or game time
 * arrives. Taps and drags are broken into single frame-based entries when planned, so PushDue
 * handles just one kind of record. Entries stay in the list after being pushed, marked done.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/input/input_system.h"

namespace engine {

namespace {
// Frame times add up in floats; a moment within this many seconds counts as reached.
constexpr double TIME_TOLERANCE = 1e-6;
}  // namespace

void ScriptedInput::AtFrame(int64_t frame, const PointerEvent& event) {
    planned.push_back({event, frame, 0.0, true, false});
}

void ScriptedInput::AtTime(double seconds, const PointerEvent& event) {
    planned.push_back({event, 0, seconds, false, false});
}

void ScriptedInput::TapAtFrame(Vec2 at, int64_t frame, int pointerId) {
    AtFrame(frame, {PointerPhase::Down, at, pointerId});
    AtFrame(frame + 1, {PointerPhase::Up, at, pointerId});
}

void ScriptedInput::DragAtFrames(Vec2 from, Vec2 to, int64_t firstFrame, int steps, int pointerId) {
    // At least one move is planned, which also avoids dividing by zero. From (0,0) to (10,0) at
    // frame 5 with 2 steps: press at 5, moves to (5,0) at 6 and (10,0) at 7, release at 8.
    steps = std::max(steps, 1);
    AtFrame(firstFrame, {PointerPhase::Down, from, pointerId});
    for (int i = 1; i <= steps; ++i) {
        Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        AtFrame(firstFrame + i, {PointerPhase::Move, at, pointerId});
    }
    AtFrame(firstFrame + steps + 1, {PointerPhase::Up, to, pointerId});
}

void ScriptedInput::PushDue(InputSystem& input, int64_t frame, double gameTime) {
    if (IsFinished()) {
        return;
    }
    for (Planned& entry : planned) {
        bool due = entry.byFrame ? entry.frame <= frame : entry.time <= gameTime + TIME_TOLERANCE;
        if (!entry.done && due) {
            entry.done = true;
            // This count must match the entries marked done, since Remaining() subtracts it from
            // the list size.
            ++pushed;
            input.Push(entry.event);
        }
    }
}

void ScriptedInput::Clear() {
    planned.clear();
    // Reset together with the list, or the unsigned subtraction in Remaining() would wrap.
    pushed = 0;
}

}  // namespace engine
