/*
 * Run lets callers hash in parallel by holding the mutex only while it takes or returns a slot of
 * the shared count.
 */
#include "server/hash_gate.h"

namespace server {

HashGate::HashGate(int concurrent, std::chrono::milliseconds maxWait)
    : available(concurrent > 0 ? concurrent : 1), maxWait(maxWait) {}

bool HashGate::Run(const std::function<void()>& hash) {
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!freed.wait_for(lock, maxWait, [this] { return available > 0; })) {
            return false;
        }
        --available;
    }
    // A destructor returns the slot, so it comes back even when `hash` throws.
    struct Release {
        HashGate& gate;
        ~Release() {
            {
                std::lock_guard<std::mutex> lock(gate.mutex);
                ++gate.available;
            }
            gate.freed.notify_one();
        }
    } release{*this};
    hash();
    return true;
}

}  // namespace server
