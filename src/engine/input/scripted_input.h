#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/pointer_event.h"

namespace engine {

class InputSystem;

/// Pointer events planned for headless runs: each is pushed into the input system at the
/// start of the frame it is due, by frame number (the first frame is 1) or by game time in
/// seconds. Events due in the same frame are pushed in the order they were added; events
/// whose moment has passed are pushed at the next frame.
class ScriptedInput {
public:
    /// Plans `event` for frame `frame`.
    void AtFrame(int64_t frame, const PointerEvent& event);
    /// Plans `event` for the first frame whose game time is at least `seconds`.
    void AtTime(double seconds, const PointerEvent& event);
    /// Plans a press at `at` in frame `frame` and its release in the frame after.
    void TapAtFrame(Vec2 at, int64_t frame, int pointerId = 0);
    /// Plans a drag: a press at `from` in frame `firstFrame`, `steps` moves evenly towards
    /// `to` in the frames after (the last one at `to`), then the release at `to`.
    void DragAtFrames(Vec2 from, Vec2 to, int64_t firstFrame, int steps, int pointerId = 0);

    /// Pushes what is due at frame `frame` and game time `gameTime` (driven by the input
    /// system).
    void PushDue(InputSystem& input, int64_t frame, double gameTime);
    /// Events not pushed yet.
    size_t Remaining() const { return planned.size() - pushed; }
    /// True once every planned event was pushed.
    bool IsFinished() const { return Remaining() == 0; }
    /// Forgets every event.
    void Clear();

private:
    struct Planned {
        PointerEvent event;
        int64_t frame = 0;  // due from this frame, when byFrame
        double time = 0.0;  // due from this game time, otherwise
        bool byFrame = true;
        bool done = false;
    };
    std::vector<Planned> planned;
    size_t pushed = 0;
};

}  // namespace engine
