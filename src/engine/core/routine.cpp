/*
 * Manages ownership of coroutines and what happens when one waits. The simple waits only record
 * their kind and end condition in the promise, which the scheduler reads on later ticks. Awaiting
 * a Routine does more: it starts the child at once and may carry on without suspending.
 */
#include "engine/core/routine.h"

#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old coroutine is owned here and would leak if it were overwritten.
        if (handle) {
            handle.destroy();
        }
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

bool Routine::ChildAwaiter::await_suspend(CoroutineHandle parent) {
    auto& parentPromise = parent.promise();
    RoutineHandle started = World::Current()->Routines().Start(parentPromise.owner, child);
    // Start has taken over the coroutine, so the awaiter drops its copy.
    child = {};
    if (parentPromise.state->stopped) {
        return true;  // the child stopped its owner's routines; the scheduler ends this one
    }
    if (!started.IsRunning()) {
        return false;  // finished without waiting: carry on at once
    }
    parentPromise.waitKind = WaitKind::Child;
    // The shared state is kept because it outlives the child's coroutine, which is destroyed when
    // it ends.
    parentPromise.child = started.State();
    return true;
}

void RoutineHandle::Awaiter::await_suspend(Routine::CoroutineHandle h) const {
    h.promise().waitKind = Routine::WaitKind::Child;
    h.promise().child = state;
}

void NextFrame::await_suspend(Routine::CoroutineHandle h) const {
    h.promise().waitKind = Routine::WaitKind::NextFrame;
}

void Seconds::await_suspend(Routine::CoroutineHandle h) const {
    h.promise().waitKind = Routine::WaitKind::GameTime;
    // An absolute end on the scaled clock: at time 10, a wait of 2 ends at 12.
    h.promise().until = World::Current()->Clock().time + static_cast<double>(seconds);
}

void SecondsRealtime::await_suspend(Routine::CoroutineHandle h) const {
    h.promise().waitKind = Routine::WaitKind::RealTime;
    h.promise().until = World::Current()->Clock().unscaledTime + static_cast<double>(seconds);
}

void Until::await_suspend(Routine::CoroutineHandle h) const {
    h.promise().waitKind = Routine::WaitKind::Predicate;
    h.promise().predicate = predicate;
}

}  // namespace engine
