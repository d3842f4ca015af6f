/*
 * Runs queued work on one thread and sends results back through the dispatcher. The mutex guards
 * the queue and the stopping flag, while the shared alive flag outlives the runner and tells late
 * deliveries to do nothing.
 */
#include "services/common/async_runner.h"

namespace services {

AsyncRunner::AsyncRunner(Dispatcher dispatcher)
    : dispatcher(std::move(dispatcher)),
      alive(std::make_shared<std::atomic<bool>>(true)),
      worker([this] { Loop(); }) {}

AsyncRunner::~AsyncRunner() {
    alive->store(false);
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void AsyncRunner::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    wake.notify_one();
}

void AsyncRunner::Deliver(std::function<void()> action) {
    // The lambda holds its own reference to the flag and not the runner, which may be destroyed
    // before it runs.
    dispatcher.Post([alive = alive, action = std::move(action)] {
        if (alive->load()) {
            action();
        }
    });
}

void AsyncRunner::Loop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping alone does not end the loop: it returns once the queue is empty, so
            // remaining work still runs.
            if (queue.empty()) {
                return;
            }
            work = std::move(queue.front());
            queue.pop_front();
        }
        try {
            work();
        } catch (...) {
            // The services turn their failures into results inside the work; nothing may
            // escape a worker thread, which would end the game.
        }
    }
}

}  // namespace services
