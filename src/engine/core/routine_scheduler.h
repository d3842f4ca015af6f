#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;

/// Runs the timed routines of every component of a world.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Starts a routine for `owner`: it runs at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    /// Starts a coroutine already released from its Routine.
    RoutineHandle Start(Component* owner, Routine::CoroutineHandle coroutine);
    /// Stops one routine.
    void Stop(const RoutineHandle& handle);
    /// Stops every routine of `owner`.
    void StopAll(const Component* owner);
    /// Resumes every routine whose wait is over, at most once each this frame.
    void Tick(int64_t frame, double gameTime, double realTime);
    /// Number of routines still going.
    size_t Count() const;
    /// Stops everything (the world is closing).
    void Clear();

private:
    struct Entry {
        Routine::CoroutineHandle coroutine;
        std::shared_ptr<RoutineState> state;
        const Component* owner = nullptr;
        int64_t lastFrame = -1;
        bool running = false;
    };
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    bool Ready(const Entry& entry, double gameTime, double realTime) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries;
    int64_t currentFrame = 0;
    int ticking = 0;
};

}  // namespace engine
