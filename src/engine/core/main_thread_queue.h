#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Hands work finished on other threads (downloads, database calls) back to the main thread.
/// Posted actions run in posting order when the frame loop drains the queue, once per frame
/// before input is read; an action never runs inside the call that posted it.
class MainThreadQueue {
public:
    /// Queues an action to run on the main thread; safe to call from any thread.
    void Post(std::function<void()> action);
    /// Runs every action queued so far (actions posted while draining wait for the next drain).
    /// Returns the number of actions run.
    int Drain();
    /// Number of actions waiting.
    size_t Pending() const;

    /// The queue the running application drains; there is one per process.
    static MainThreadQueue& Main();

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

}  // namespace engine
