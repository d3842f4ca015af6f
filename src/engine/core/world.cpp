/*
 * Drives the game one frame at a time: Frame sets the clock first, then gives the scenes, systems,
 * components and schedulers their turns. Component callbacks pass through ForEachComponent, which
 * skips components that have not started, so pending starts run both before the fixed steps and
 * before Update. Destruction has two halves: QueueDestroy marks the target at once, and
 * FlushDestroyed removes it after rendering. The current world is a file-wide pointer that the
 * constructor sets and the destructor puts back.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"

namespace engine {

namespace {
World* currentWorld = nullptr;
}

// The world replaced here is remembered and restored by the destructor, so nested worlds must end
// in reverse order of creation. The pointer is set before the scene manager is built, so Current()
// already answers during that construction.
World::World() : previous(currentWorld) {
    currentWorld = this;
    scenes = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // Routines are cleared on both sides of the unloading, so one started while the scenes come
    // down does not outlive them. Systems go only after the scenes are unloaded, and Current()
    // still returns this world throughout.
    routines.Clear();
    scenes->UnloadAll();
    routines.Clear();
    invokes.Clear();
    systems.clear();
    scenes.reset();
    currentWorld = previous;
}

World* World::Current() {
    return currentWorld;
}

FrameSystem& World::AddSystem(std::unique_ptr<FrameSystem> system) {
    systems.push_back(std::move(system));
    return *systems.back();
}

void World::ForEachComponent(uint8_t kind, void (*call)(Component&)) {
    for (Scene* scene : scenes->LoadedScenes()) {
        // Over a copy: a call may add or remove components. Destruction waits for the end of
        // the frame, and the checks below skip what was switched off or destroyed meanwhile.
        const std::vector<Component*>& list = scene->FrameCallers(kind);
        // The buffer is a member reused by each walk, so a callback must not start another walk:
        // that would overwrite the list being iterated.
        walked.assign(list.begin(), list.end());
        for (Component* component : walked) {
            if (component->IsActiveAndEnabled() && component->HasStarted() &&
                !component->IsDestroying()) {
                call(*component);
            }
        }
    }
}

void World::RunPendingStarts() {
    for (Scene* scene : scenes->LoadedScenes()) {
        scene->RunPendingStarts();
    }
}

void World::Frame(float realDeltaSeconds) {
    float real = std::max(0.0f, realDeltaSeconds);
    clock.unscaledDeltaTime = real;
    // The cap applies before the scale. With a maximum of 0.1 and a scale of 0.5, a 0.3 s frame
    // moves game time by 0.05 s but unscaled time by 0.3 s.
    clock.deltaTime = std::min(real, clock.maximumDeltaTime) * clock.timeScale;
    clock.unscaledTime += real;
    clock.time += clock.deltaTime;
    ++clock.frameCount;

    MainThreadQueue::Main().Drain();
    scenes->Advance();
    // By index: a system may be added while the systems run (the physics installs
    // itself when the first collider wakes).
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->ReadInput(*this);
    }
    RunPendingStarts();

    clock.fixedAccumulator += clock.deltaTime;
    float frameDelta = clock.deltaTime;
    // With a fixed step of 0.02, an accumulator of 0.05 runs two steps and keeps 0.01 for the next
    // frame. The small tolerance lets a step run despite rounding, which can leave the accumulator
    // just below zero; it is reset after the loop. The fixed step must be positive or the loop
    // would not end.
    while (clock.fixedAccumulator >= clock.fixedDeltaTime - 1e-7) {
        clock.fixedAccumulator -= clock.fixedDeltaTime;
        clock.inFixedStep = true;
        // Code reading deltaTime in a fixed step sees the step length; the frame's own value is
        // put back before Update.
        clock.deltaTime = clock.fixedDeltaTime;
        ForEachComponent(Component::FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
        for (size_t i = 0; i < systems.size(); ++i) {
            systems[i]->PhysicsStep(*this, clock.fixedDeltaTime);
        }
        clock.inFixedStep = false;
        clock.deltaTime = frameDelta;
    }
    if (clock.fixedAccumulator < 0.0) {
        clock.fixedAccumulator = 0.0;
    }

    // Components created during the fixed steps start here, otherwise the Update walk would skip
    // them this frame.
    RunPendingStarts();
    ForEachComponent(Component::UPDATE, [](Component& c) { c.Update(); });
    routines.Tick(clock.frameCount, clock.time, clock.unscaledTime);
    invokes.Tick(clock.time);
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->Animate(*this);
    }
    ForEachComponent(Component::LATE_UPDATE, [](Component& c) { c.LateUpdate(); });
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->Render(*this);
    }
    FlushDestroyed();
}

void World::QueueDestroy(Object* target) {
    // Marking happens now, so later walks in this frame skip the target, while its memory stays
    // until the flush.
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        object->MarkSubtreeDestroying();
        object->GetScene().NoteStructureChanged();
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        component->MarkForDestroy();
        component->GetGameObject().GetScene().NoteStructureChanged();
    }
    destroyQueue.emplace_back(target);
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queue stays empty.
    while (!destroyQueue.empty()) {
        std::vector<Handle<Object>> batch;
        // Swapping leaves an empty queue for requests made during this pass, so they cannot
        // disturb the loop; the outer loop picks them up.
        batch.swap(destroyQueue);
        for (auto& handle : batch) {
            Object* target = handle.Get();
            // A target can be gone already, for example a child queued along with its parent.
            if (!target) {
                continue;
            }
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                if (object->GetScene().IsLoaded() && object->ActiveInHierarchy()) {
                    object->Deactivate();
                }
                object->EndLife();
                // Ending the object's life can remove it, so the handle is checked again before
                // the pointer is used.
                if (!handle.Get()) {
                    continue;
                }
                GameObject* parent = object->Parent();
                // Ownership is taken from the parent or the scene first, so the object is already
                // detached when it is freed.
                std::unique_ptr<GameObject> owned =
                    parent ? parent->ReleaseChild(object) : object->GetScene().ReleaseRoot(object);
                owned.reset();
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                component->HandleDestroyed();
                if (handle.Get()) {
                    component->GetGameObject().RemoveComponent(component);
                }
            }
        }
    }
}

}  // namespace engine
