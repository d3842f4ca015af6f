/*
 * Collects actions from other threads under a mutex and runs them in the thread that drains.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex);
    actions.push_back(std::move(action));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        // The swap empties the queue under the lock; the actions then run unlocked and may call
        // Post themselves.
        ready.swap(actions);
    }
    for (auto& action : ready) {
        if (action) {
            action();
        }
    }
    return static_cast<int>(ready.size());
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex);
    return actions.size();
}

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace engine
