#pragma once

#include <functional>

namespace services {

/// Hands a finished operation's completion back to the thread that runs the game. The hosted
/// services post every completion through one, so a result is never delivered inside the call
/// that asked for it. The default posts to the engine's main-thread queue, which the frame loop
/// drains once per frame (tests drain it themselves, or pass a queue of their own).
class Dispatcher {
public:
    /// Posts one action; it must run it later, exactly once, on the game's thread.
    using PostFunction = std::function<void(std::function<void()>)>;

    /// The engine's main-thread queue (engine::MainThreadQueue::Main()).
    Dispatcher();
    /// Posts through `post` (an empty function means the engine's main-thread queue).
    explicit Dispatcher(PostFunction post);

    /// Queues `action` for the game's thread; safe to call from any thread.
    void Post(std::function<void()> action) const;

private:
    PostFunction post;
};

}  // namespace services
