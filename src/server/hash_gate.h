#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace server {

/// The bound on password hashes running at once: Argon2id takes tens of megabytes and tens of
/// milliseconds each, so a burst of sign-ups must queue instead of exhausting memory. A caller
/// that waits longer than the wait limit is refused (the server answers 503).
class HashGate {
public:
    /// At most `concurrent` hashes at once; a caller waits at most `maxWait` for its turn.
    HashGate(int concurrent, std::chrono::milliseconds maxWait);

    /// Runs `hash` when a slot is free and returns true; false when none freed within the wait.
    bool Run(const std::function<void()>& hash);

private:
    std::mutex mutex;
    std::condition_variable freed;
    int available;
    std::chrono::milliseconds maxWait;
};

}  // namespace server
