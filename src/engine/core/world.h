#pragma once

#include <memory>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

/// Everything a running game needs besides its window: the clock, the scenes, the routine and
/// delayed-call schedulers, the destruction queue and the engine systems. One world runs at a
/// time; World::Current() is it.
///
/// One frame, in this order: posted main-thread work and scene loading, input, the fixed
/// steps (each component's FixedUpdate, one physics step, its contacts) while the scaled time
/// allows, Start of new components, Update, routines, delayed calls, animations, LateUpdate,
/// rendering, then the destruction of what was destroyed during the frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The running world, or null.
    static World* Current();

    /// The clock.
    TimeState& Clock() { return clock; }
    /// The scenes.
    SceneManager& Scenes() { return *scenes; }
    /// The timed routines.
    RoutineScheduler& Routines() { return routines; }
    /// The delayed calls.
    InvokeScheduler& Invokes() { return invokes; }

    /// Adds an engine system; systems run in the order added.
    FrameSystem& AddSystem(std::unique_ptr<FrameSystem> system);
    /// The first system of type T, or null.
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    /// Runs one frame that took `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);
    /// Asks for an object or component to be destroyed at the end of the frame.
    void QueueDestroy(Object* target);
    /// Destroys everything asked for so far (the end of the frame).
    void FlushDestroyed();

private:
    void ForEachComponent(uint8_t kind, void (*call)(Component&));
    void RunPendingStarts();

    TimeState clock;
    RoutineScheduler routines;
    InvokeScheduler invokes;
    std::unique_ptr<SceneManager> scenes;
    std::vector<std::unique_ptr<FrameSystem>> systems;
    std::vector<Handle<Object>> destroyQueue;
    std::vector<Component*> walked;  // the copy of an update list being walked
    World* previous;
};

}  // namespace engine
