/*
 * Drives a component through its life with four flags: `awoken`, `live`, `started` and `ended`.
 * Activation, enabling and destruction each check and set these flags around the virtual
 * callbacks, so that a callback which switches the component or its object again does not run a
 * stage twice. Routines and delayed calls are passed on to the current World's schedulers, with
 * this component as their owner.
 */
#include "engine/core/component.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() {
    // The component may outlive the world, in which case there are no schedulers left to clear.
    if (World* world = World::Current()) {
        world->Routines().StopAll(this);
        world->Invokes().CancelAll(this);
    }
    if (gameObject) {
        gameObject->GetScene().Unregister(this);
    }
}

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    // Before Awake or while the object is inactive only the flag changes; HandleActivated reads it
    // later.
    if (!awoken || ended || !gameObject->GetScene().IsLoaded() ||
        !gameObject->ActiveInHierarchy()) {
        return;
    }
    if (value) {
        BecomeLive();
    } else if (live) {
        live = false;
        OnDisable();
    }
}

void Component::BecomeLive() {
    live = true;
    OnEnable();
    // OnEnable may have switched the component off again, so `live` is tested once more before
    // Start is queued.
    if (!started && live) {
        gameObject->GetScene().QueueStart(this);
    }
}

void Component::HandleActivated() {
    if (ended) {
        return;
    }
    if (!awoken) {
        awoken = true;
        Awake();
    }
    // Tested after Awake, which may have disabled the component, deactivated its object or already
    // made it live.
    if (enabled && !live && gameObject->ActiveInHierarchy()) {
        BecomeLive();
    }
}

void Component::HandleDeactivated() {
    // Runs even for a disabled component. Delayed calls are not cancelled here, and
    // SetEnabled(false) leaves routines running.
    StopAllRoutines();
    if (live) {
        live = false;
        OnDisable();
    }
}

void Component::RunStart() {
    // The component may have changed since it was queued, so everything is checked again.
    if (!started && live && !IsDestroying()) {
        started = true;
        Start();
    }
}

void Component::HandleDestroyed() {
    if (ended) {
        return;
    }
    if (live) {
        live = false;
        OnDisable();
    }
    // Comes after OnDisable, so anything that callback started is stopped too.
    StopAllRoutines();
    CancelInvoke();
    // Set before OnDestroy, so StartRoutine refuses new routines from there.
    ended = true;
    if (awoken) {
        OnDestroy();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start
    // routines.
    if (!gameObject->ActiveInHierarchy() || ended) {
        Debug::LogError("cannot start a routine on \"" + gameObject->GetName() +
                        "\": the object is inactive");
        return {};
    }
    return World::Current()->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World::Current()->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    World::Current()->Routines().StopAll(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> action) {
    World& world = *World::Current();
    world.Invokes().Invoke(this, name, world.Clock().time, delay, std::move(action));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> action) {
    World& world = *World::Current();
    world.Invokes().InvokeRepeating(this, name, world.Clock().time, delay, rate, std::move(action));
}

void Component::CancelInvoke(const std::string& name) {
    World::Current()->Invokes().Cancel(this, name);
}

void Component::CancelInvoke() {
    World::Current()->Invokes().CancelAll(this);
}

bool Component::IsInvoking(const std::string& name) const {
    return World::Current()->Invokes().IsInvoking(this, name);
}

}  // namespace engine
