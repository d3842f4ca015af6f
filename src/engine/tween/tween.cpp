/*
 * Runs one tween through its states: Waiting until the delay is used up, Running while Advance
 * adds time, then Completed or Killed for good. Begin fixes the start and end values once, Apply
 * eases a fraction of a pass and hands out the result, and Finish applies the last value before it
 * reports completion. Advance and Kill are the two ways into Begin and Finish.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

// With 0 as the first argument, max turns a NaN duration into 0 as well as a negative one.
Tween::Tween(Reader reader, Writer writer, TweenValue end, float seconds)
    : read(std::move(reader)),
      write(std::move(writer)),
      to(end),
      duration(std::max(0.0f, seconds)) {}

Tween& Tween::SetDelay(float seconds) {
    delay = std::max(0.0f, seconds);
    // Once the tween has started, a new delay is only recorded and no longer affects its timing.
    if (state == State::Waiting) {
        delayLeft = delay;
    }
    return *this;
}

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tween& Tween::SetEase(std::string_view name) {
    return SetEase(EaseFromName(name));
}

Tween& Tween::SetLoops(int count, LoopType type) {
    cycles = count < 0 ? -1 : std::max(1, count);
    loopType = type;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(Object* object) {
    hasTarget = object != nullptr;
    target = object;
    auto* component = dynamic_cast<Component*>(object);
    // Remembering the component's game object lets BelongsTo match a query for either one.
    targetOwner = component ? static_cast<Object*>(&component->GetGameObject()) : object;
    return *this;
}

Tween& Tween::SetTag(std::string value) {
    tag = std::move(value);
    return *this;
}

Tween& Tween::SetFrom(TweenValue value) {
    from = value;
    hasFrom = true;
    return *this;
}

Tween& Tween::SetRelative(bool value) {
    relative = value;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> handler) {
    onUpdate = std::move(handler);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler) {
    onComplete = std::move(handler);
    return *this;
}

bool Tween::IsAlive() const {
    return (state == State::Waiting || state == State::Running) && !TargetLost();
}

bool Tween::TargetLost() const {
    if (!hasTarget) {
        return false;
    }
    Object* object = target.Get();
    return !object || object->IsDestroying();
}

bool Tween::BelongsTo(const Object* object) const {
    // The null check keeps a null query from matching the empty handles of an untied tween.
    return object && (target.Get() == object || targetOwner.Get() == object);
}

void Tween::Kill(bool complete) {
    if (!IsAlive()) {
        return;
    }
    if (!complete) {
        state = State::Killed;
        return;
    }
    if (state == State::Waiting) {
        // Even a tween killed during its delay needs its start value, for a relative end or a last
        // pass that runs backwards.
        Begin();
    }
    Finish();
}

void Tween::Begin() {
    state = State::Running;
    delayLeft = 0.0;
    if (!hasFrom) {
        from = read ? read() : to;
    }
    if (relative) {
        // Folds the offset into the end value once; later passes use the absolute value.
        to = from + to;
        relative = false;
    }
}

int Tween::CurrentPass() const {
    if (duration <= 0.0f) {
        return 0;
    }
    return static_cast<int>(std::floor(elapsed / duration));
}

void Tween::Apply(float fraction) {
    float eased = EvaluateEase(ease, fraction);
    if (write) {
        write(TweenValue::Interpolate(from, to, eased));
    }
    if (onUpdate) {
        onUpdate(eased);
    }
}

void Tween::Finish() {
    // With PingPong, 2 cycles end on pass 1, back at the start value, and 3 end on pass 2, at the
    // end value. An endless tween uses the pass it is in.
    int lastPass = cycles < 0 ? CurrentPass() : cycles - 1;
    bool backwards = loopType == LoopType::PingPong && lastPass % 2 == 1;
    Apply(backwards ? 0.0f : 1.0f);
    if (state != State::Running) {
        return;  // killed from its own update handler
    }
    state = State::Completed;
    if (onComplete) {
        onComplete();
    }
}

void Tween::Advance(float gameSeconds, float realSeconds) {
    if (state == State::Completed || state == State::Killed || paused) {
        return;
    }
    if (TargetLost()) {
        state = State::Killed;
        return;
    }
    double step = ignoreTimeScale ? realSeconds : gameSeconds;
    if (state == State::Waiting) {
        delayLeft -= step;
        if (delayLeft > 0.0) {
            return;
        }
        // Carries the time beyond the delay into the first pass: 0.01 s left and a 0.016 s step
        // leave 0.006 s. This must precede Begin, which clears delayLeft.
        step = -delayLeft;
        Begin();
    }
    elapsed += step;
    bool forever = cycles < 0;
    if (duration <= 0.0f || (!forever && elapsed >= static_cast<double>(duration) * cycles)) {
        Finish();
        return;
    }
    int pass = CurrentPass();
    auto fraction = static_cast<float>(elapsed / duration - pass);
    if (loopType == LoopType::PingPong && pass % 2 == 1) {
        // With duration 0.5 and elapsed 0.7, pass 1 is at 0.4, which PingPong mirrors to 0.6.
        fraction = 1.0f - fraction;
    }
    Apply(fraction);
}

}  // namespace engine
