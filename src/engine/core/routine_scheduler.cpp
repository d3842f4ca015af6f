/*
 * Owns started coroutines and resumes them when their waits are over. Start runs a routine to its
 * first wait, and Tick later checks each entry with Ready and passes it to Resume, which handles
 * errors and endings. An ended entry loses its coroutine but keeps its slot until Compact, so
 * indices stay valid while Tick walks the list.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    return Start(owner, routine.Release());
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine::CoroutineHandle coroutine) {
    if (!coroutine) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->coroutine = coroutine;
    entry->owner = owner;
    entry->state = coroutine.promise().state;
    // Counts as this frame's run, so a routine started during a tick is not resumed again in the
    // same pass.
    entry->lastFrame = currentFrame;
    coroutine.promise().owner = owner;
    // Entries are held by pointer, so this reference survives the vector growing when the routine
    // starts others.
    Entry& ref = *entry;
    entries.push_back(std::move(entry));
    RoutineHandle handle(ref.state);
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
    // While this is set, Finish leaves the coroutine alone: a routine that stops itself is only
    // marked, and is destroyed below once it has suspended.
    entry.running = true;
    entry.coroutine.resume();
    entry.running = false;
    auto& promise = entry.coroutine.promise();
    if (promise.error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::string ownerName = entry.owner ? entry.owner->GetGameObject().GetName() : "?";
        Debug::LogError("routine of \"" + ownerName + "\" failed: " + what);
        // A failure counts as done, so routines awaiting this one are released.
        entry.state->done = true;
    }
    if (entry.coroutine.done()) {
        entry.state->done = true;
    }
    if (entry.state->done || entry.state->stopped) {
        Finish(entry);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.coroutine && !entry.running) {
        entry.coroutine.destroy();
        entry.coroutine = {};
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.State()) {
        return;
    }
    for (auto& entry : entries) {
        // An entry whose coroutine is gone has already ended, so its state is not changed to
        // stopped afterwards.
        if (entry->state == handle.State() && entry->coroutine) {
            entry->state->stopped = true;
            Finish(*entry);
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& entry : entries) {
        if (entry->owner == owner && entry->coroutine) {
            entry->state->stopped = true;
            Finish(*entry);
        }
    }
}

bool RoutineScheduler::Ready(const Entry& entry, double gameTime, double realTime) const {
    const auto& promise = entry.coroutine.promise();
    switch (promise.waitKind) {
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::GameTime:
            // The small margin keeps a rounding error in the clock from costing an extra frame.
            return gameTime >= promise.until - 1e-9;
        case Routine::WaitKind::RealTime:
            return realTime >= promise.until - 1e-9;
        case Routine::WaitKind::Predicate:
            return !promise.predicate || promise.predicate();
        case Routine::WaitKind::Child:
            // A stopped child also ends the wait; otherwise its parent would never resume.
            return !promise.child || promise.child->done || promise.child->stopped;
    }
    return true;
}

void RoutineScheduler::Tick(int64_t frame, double gameTime, double realTime) {
    currentFrame = frame;
    ++ticking;
    // Routines started during the pass were already run up to their first wait.
    for (size_t i = 0; i < entries.size(); ++i) {
        // Looked up by index, with the size read anew each round, because a resumed routine may
        // append entries.
        Entry& entry = *entries[i];
        if (!entry.coroutine || entry.running || entry.lastFrame == frame) {
            continue;
        }
        if (!Ready(entry, gameTime, realTime)) {
            continue;
        }
        entry.lastFrame = frame;
        Resume(entry);
    }
    --ticking;
    // Only the outermost pass removes slots, since removal inside a nested tick would shift the
    // outer one's indices.
    if (ticking == 0) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) {
        if (!e->coroutine || e->running) {
            return !e->coroutine;
        }
        return false;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e->coroutine; }));
}

// Destroys coroutines without looking at `running`, so no routine may be executing when this is
// called. Handles that outlive the entries read as stopped.
void RoutineScheduler::Clear() {
    for (auto& entry : entries) {
        if (entry->coroutine) {
            entry->state->stopped = true;
            entry->coroutine.destroy();
            entry->coroutine = {};
        }
    }
    entries.clear();
}

}  // namespace engine
