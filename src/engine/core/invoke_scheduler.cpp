/*
 * Keeps named calls with the game time at which each is due and runs them from Tick. Cancelling
 * only sets a flag, which Tick checks before each run; flagged calls are erased at its end.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// A repeating call with a tiny rate would otherwise run without end in a long frame.
constexpr int MAX_REPEATS_PER_TICK = 64;
constexpr float MIN_RATE = 1e-4f;
}  // namespace

void InvokeScheduler::Invoke(const Component* owner, std::string name, double now, float delay,
                             std::function<void()> action) {
    calls.push_back(std::make_shared<Call>(
        Call{owner, std::move(name), now + std::max(0.0f, delay), -1.0f, std::move(action)}));
}

void InvokeScheduler::InvokeRepeating(const Component* owner, std::string name, double now,
                                      float delay, float rate, std::function<void()> action) {
    // A negative rate marks a call that runs once, so the rate is raised to at least MIN_RATE
    // here.
    calls.push_back(std::make_shared<Call>(Call{owner, std::move(name), now + std::max(0.0f, delay),
                                                std::max(rate, MIN_RATE), std::move(action)}));
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& call : calls) {
        if (call->owner == owner && call->name == name) {
            call->cancelled = true;
        }
    }
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& call : calls) {
        if (call->owner == owner) {
            call->cancelled = true;
        }
    }
}

bool InvokeScheduler::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const auto& call) {
        return !call->cancelled && call->owner == owner && call->name == name;
    });
}

void InvokeScheduler::Tick(double now) {
    // The copy shares the calls, so a cancel made by an action still counts, while calls added by
    // an action wait for the next Tick.
    auto snapshot = calls;
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](const auto& a, const auto& b) { return a->due < b->due; });
    for (auto& call : snapshot) {
        for (int repeat = 0; repeat < MAX_REPEATS_PER_TICK; ++repeat) {
            if (call->cancelled || call->due > now + 1e-9) {
                break;
            }
            if (call->rate < 0.0f) {
                // Flagged before it runs, so IsInvoking no longer counts this call inside its own
                // action.
                call->cancelled = true;
                call->action();
                break;
            }
            // Counted from the due time, not from now, so late frames catch up: due 1.0, rate 0.5
            // and now 2.1 give three runs and leave 2.5.
            call->due += call->rate;
            call->action();
        }
    }
    std::erase_if(calls, [](const auto& call) { return call->cancelled; });
}

}  // namespace engine
