#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/main_thread_queue.h"

namespace testing_support {

/// Plays the frame loop's part for the services' tests: drains the main-thread queue (where the
/// services deliver by default) until what a test waits for has arrived.
class ServicePump {
public:
    /// Drains the queue until `done()` holds; false after `timeout`.
    static bool Until(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            engine::MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Starts an operation with a completion action and returns the result it delivers;
    /// throws when none arrives.
    template <class R>
    static R Wait(const std::function<void(std::function<void(const R&)>)>& start) {
        std::optional<R> result;
        start([&result](const R& delivered) { result = delivered; });
        if (!Until([&] { return result.has_value(); })) {
            throw std::runtime_error("no result was delivered");
        }
        return *result;
    }
};

}  // namespace testing_support
