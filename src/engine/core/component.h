#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

/// A behaviour attached to a GameObject. The world calls its lifecycle methods in this order:
/// Awake (once, when its object is first active in the hierarchy), OnEnable (each time it
/// becomes active and enabled), Start (once, before its first update), FixedUpdate / Update /
/// LateUpdate every step and frame, OnDisable (each time it stops being active and enabled,
/// also before destruction and when its scene ends), OnDestroy.
class Component : public Object {
public:
    /// A per-frame call a component class has of its own (bits of FrameCalls()).
    static constexpr uint8_t FIXED_UPDATE = 1;
    static constexpr uint8_t UPDATE = 2;
    static constexpr uint8_t LATE_UPDATE = 4;
    static constexpr uint8_t ALL_FRAME_CALLS = FIXED_UPDATE | UPDATE | LATE_UPDATE;

    /// The per-frame calls that class T has of its own: the frame loop calls only those.
    template <class T>
    static constexpr uint8_t FrameCallsOf();

    Component() = default;
    ~Component() override;

    /// The object this component is attached to.
    GameObject& GetGameObject() const { return *gameObject; }
    /// The object's transform.
    Transform& GetTransform() const;
    /// True when the component itself is switched on (whatever its object's state).
    bool IsEnabled() const { return enabled; }
    /// Switches the component on or off; runs OnEnable / OnDisable as needed.
    void SetEnabled(bool value);
    /// True while the component is enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live; }
    /// True once Start has run.
    bool HasStarted() const { return started; }

    /// Another component of the same object, or null.
    template <class T>
    T* GetComponent() const;

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    /// A component whose object is inactive cannot start routines (an error is logged).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component.
    void StopRoutine(const RoutineHandle& handle);
    /// Stops every routine of this component.
    void StopAllRoutines();
    /// Calls `action` once after `delay` seconds of game time, under `name`.
    void Invoke(const std::string& name, float delay, std::function<void()> action);
    /// Calls `action` after `delay` seconds, then every `rate` seconds, under `name`.
    void InvokeRepeating(const std::string& name, float delay, float rate,
                         std::function<void()> action);
    /// Cancels the delayed calls of that name.
    void CancelInvoke(const std::string& name);
    /// Cancels every delayed call of this component.
    void CancelInvoke();
    /// True while a delayed call of that name is pending.
    bool IsInvoking(const std::string& name) const;

    /// Once, the first time the object is active in the hierarchy.
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void Start() {}
    /// Every frame.
    virtual void Update() {}
    /// Every physics step, before the step.
    virtual void FixedUpdate() {}
    /// Every frame, after routines and animations.
    virtual void LateUpdate() {}
    /// Each time the component stops being active and enabled.
    virtual void OnDisable() {}
    /// Once, when the component or its object is destroyed or its scene ends.
    virtual void OnDestroy() {}
    /// A solid collider of this object began touching another.
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    /// A trigger collider began touching a collider of this object, or the other way round.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }

    // Driven by GameObject and Scene; game code does not call these.
    /// Attaches the component to its object (once, right after construction).
    void Attach(GameObject& owner) { gameObject = &owner; }
    /// The object became active in the hierarchy.
    void HandleActivated();
    /// The object stopped being active in the hierarchy.
    void HandleDeactivated();
    /// Runs Start if it is due.
    void RunStart();
    /// Runs the end of life: OnDisable if live, then OnDestroy if awake.
    void HandleDestroyed();
    /// Marks the component as asked to be destroyed.
    void MarkForDestroy() { MarkDestroying(); }
    /// The per-frame calls the frame loop makes on this component (set when it is added).
    uint8_t FrameCalls() const { return frameCalls; }
    /// Sets those calls (once, before the component is attached).
    void SetFrameCalls(uint8_t calls) { frameCalls = calls; }

private:
    void BecomeLive();
    GameObject* gameObject = nullptr;
    uint8_t frameCalls = ALL_FRAME_CALLS;
    bool enabled = true;
    bool awoken = false;
    bool live = false;
    bool started = false;
    bool ended = false;
};

namespace detail {
// True when T takes `Name` as Component declares it (T has no such call of its own). Where
// T's own declaration cannot be named from here (private, overloaded), T counts as having it.
template <class T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}  // namespace detail

template <class T>
constexpr uint8_t Component::FrameCallsOf() {
    uint8_t calls = 0;
    if constexpr (!detail::InheritsFixedUpdate<T>) {
        calls |= FIXED_UPDATE;
    }
    if constexpr (!detail::InheritsUpdate<T>) {
        calls |= UPDATE;
    }
    if constexpr (!detail::InheritsLateUpdate<T>) {
        calls |= LATE_UPDATE;
    }
    return calls;
}

}  // namespace engine

// GameObject completes Component's templates.
#include "engine/core/game_object.h"
