#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"

namespace engine {

/// How a tween repeats its pass from start to end value.
enum class LoopType {
    None,      ///< one pass
    Restart,   ///< each pass starts again from the start value
    PingPong,  ///< passes go there and back in turn
};

/// One running value animation, made by a TweenSystem factory and configured through its
/// chained setters (`tweens.Scale(ship, to, 0.3f).SetEase(Ease::OutBack).OnComplete(...)`).
/// The system owns it; keep a Handle<Tween> to reach it later (it reads empty once the tween
/// has ended). A tween waits its delay, reads its start value from its target, runs its
/// passes and ends exactly on the end value of its last pass.
class Tween : public Object {
public:
    /// Reads the target's current value (the start value).
    using Reader = std::function<TweenValue()>;
    /// Writes a value to the target.
    using Writer = std::function<void(const TweenValue&)>;

    /// A tween towards `to` over `duration` seconds; `read` or `write` may be empty (then the
    /// start value is `to` or nothing is written). Use the TweenSystem's factories.
    Tween(Reader read, Writer write, TweenValue to, float duration);

    /// Waits `seconds` before starting; the start value is read when the wait is over.
    Tween& SetDelay(float seconds);
    /// Sets the curve of every pass.
    Tween& SetEase(Ease value);
    /// Sets the curve by name ("easeOutBack", "OutBack", "linear"; unknown: Linear, warned).
    Tween& SetEase(std::string_view name);
    /// Plays `cycles` passes in all (-1: for ever), repeated as `type` says.
    Tween& SetLoops(int cycles, LoopType type = LoopType::Restart);
    /// Runs on real time (true) instead of game time, so a time scale of 0 does not stop it.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    /// Ties the tween to `target`: when it is destroyed the tween ends quietly.
    Tween& SetTarget(Object* target);
    /// A free label for FindByTag / KillByTag.
    Tween& SetTag(std::string value);
    /// Starts from `value` instead of the target's current value.
    Tween& SetFrom(TweenValue value);
    /// Treats the end value as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// Called after every step with the eased progress (0..1, beyond for overshooting eases).
    Tween& OnUpdate(std::function<void(float)> handler);
    /// Called once after the last step.
    Tween& OnComplete(std::function<void()> handler);

    /// Ends the tween; with `complete` it jumps to its end value and runs its completion.
    void Kill(bool complete = false);
    /// Stops the clock of the tween until Resume.
    void Pause() { paused = true; }
    /// Lets a paused tween run on.
    void Resume() { paused = false; }

    /// The tween's id, unique for the process.
    uint64_t Id() const { return InstanceId(); }
    /// The label given with SetTag.
    const std::string& Tag() const { return tag; }
    /// True until the tween has completed or been killed (or its target is gone).
    bool IsAlive() const;
    /// True once the delay is over.
    bool HasStarted() const { return state != State::Waiting; }
    /// True while paused.
    bool IsPaused() const { return paused; }
    /// Seconds of one pass.
    float Duration() const { return duration; }
    /// Seconds of waiting before the start.
    float Delay() const { return delay; }
    /// The curve.
    Ease GetEase() const { return ease; }
    /// True when the tween runs on real time.
    bool IgnoresTimeScale() const { return ignoreTimeScale; }
    /// Seconds run since the delay ended.
    double Elapsed() const { return elapsed; }
    /// True when the tween is tied to `object` or to a component of it.
    bool BelongsTo(const Object* object) const;

    /// Advances by this frame's game and real seconds (the TweenSystem calls it).
    void Advance(float gameSeconds, float realSeconds);

private:
    enum class State { Waiting, Running, Completed, Killed };

    bool TargetLost() const;
    void Begin();
    void Finish();
    void Apply(float fraction);
    int CurrentPass() const;

    Reader read;
    Writer write;
    TweenValue from;
    TweenValue to;
    float duration;
    float delay = 0.0f;
    double delayLeft = 0.0;
    double elapsed = 0.0;
    Ease ease = Ease::Linear;
    int cycles = 1;
    LoopType loopType = LoopType::None;
    bool ignoreTimeScale = false;
    bool hasFrom = false;
    bool relative = false;
    bool hasTarget = false;
    bool paused = false;
    State state = State::Waiting;
    Handle<Object> target;
    Handle<Object> targetOwner;
    std::string tag;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace engine
