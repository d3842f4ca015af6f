#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

/// Shared state of a started routine, watched by RoutineHandle and by awaiting routines.
struct RoutineState {
    bool done = false;     ///< ran to its end (or failed)
    bool stopped = false;  ///< stopped before its end
};

/// A timed routine: a coroutine owned by a component, advanced at most once per frame.
/// Write one as a function returning Routine that uses co_await on NextFrame, Seconds,
/// SecondsRealtime, Until or another Routine.
class Routine {
public:
    /// What a suspended routine waits for.
    enum class WaitKind { NextFrame, GameTime, RealTime, Predicate, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::NextFrame;  ///< the current wait
        double until = 0.0;                       ///< end of a timed wait, seconds
        std::function<bool()> predicate;          ///< condition of an Until wait
        std::shared_ptr<RoutineState> child;      ///< routine being awaited
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();  ///< own state
        Component* owner = nullptr;  ///< component that runs it
        std::exception_ptr error;    ///< exception that ended it

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoroutineHandle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True when this holds a coroutine that was not handed on.
    bool Valid() const { return static_cast<bool>(handle); }
    /// Gives up ownership of the coroutine.
    CoroutineHandle Release() {
        auto h = handle;
        handle = {};
        return h;
    }

    /// Awaiting a routine starts it under the same owner and waits for its end.
    struct ChildAwaiter {
        CoroutineHandle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(CoroutineHandle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    CoroutineHandle handle;
};

/// Names a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    /// True while the routine is still going.
    bool IsRunning() const { return state && !state->done && !state->stopped; }
    /// The shared state (empty for a routine that never started).
    const std::shared_ptr<RoutineState>& State() const { return state; }
    /// Awaiting a handle waits until that routine ends.
    struct Awaiter {
        std::shared_ptr<RoutineState> state;
        bool await_ready() const noexcept { return !state || state->done || state->stopped; }
        void await_suspend(Routine::CoroutineHandle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    std::shared_ptr<RoutineState> state;
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (stops while the time scale is 0); at least one frame.
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale; at least one frame.
struct SecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const;
    void await_resume() const noexcept {}
};

/// Waits until `predicate` is true; checked once per frame (not at all when already true).
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::CoroutineHandle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
