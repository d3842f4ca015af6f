/*
 * Builds tweens for common targets and advances them once per frame. The factories wrap a getter
 * and a setter as reader and writer and end in Add, which ties the tween to its owner and stores
 * it. Targets with nothing to animate still get a tween that keeps time, so chained setters and
 * callbacks work. Ended tweens stay in the list until the end of Animate, which is why the queries
 * test IsAlive and why raw tween pointers hold while callbacks run.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/i_colorable.h"
#include "engine/tween/i_fadeable.h"

namespace engine {

namespace {

// A writer that hands each value, converted by `as`, to `onValue`.
template <class T>
Tween::Writer Handing(std::function<void(T)> onValue, T (TweenValue::*as)() const) {
    // The member pointer picks the conversion, so one template serves float, vector and colour
    // callbacks. The writer itself is never empty, hence the check on onValue inside it.
    return [onValue = std::move(onValue), as](const TweenValue& v) {
        if (onValue) {
            onValue((v.*as)());
        }
    };
}

}  // namespace

TweenSystem& TweenSystem::Install(World& world) {
    // Repeated calls return the system already there, so its running tweens are kept.
    if (auto* existing = world.GetSystem<TweenSystem>()) {
        return *existing;
    }
    return static_cast<TweenSystem&>(world.AddSystem(std::make_unique<TweenSystem>()));
}

TweenSystem* TweenSystem::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<TweenSystem>() : nullptr;
}

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween, Object* owner) {
    tween->SetTarget(owner);
    tweens.push_back(std::move(tween));
    // The list holds pointers, so this reference survives growth of the vector. It ends when
    // Animate drops the finished tween; keep a handle or the id for longer use.
    return *tweens.back();
}

Tween& TweenSystem::TimingOnly(GameObject* target, const char* what, float duration) {
    Debug::LogWarning(std::string("Tween: ") + what + " on \"" +
                      (target ? target->GetName() : std::string("(no object)")) +
                      "\" has nothing to animate; only its timing and callbacks run.");
    // With neither reader nor writer, Begin and Apply touch no object, yet delay, loops, OnUpdate
    // and OnComplete run as usual. A null target leaves the tween untied, so it runs its full
    // time.
    return Add(std::make_unique<Tween>(nullptr, nullptr, TweenValue(), duration), target);
}

Tween& TweenSystem::TransformTo(GameObject* target, const char* what,
                                Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                                Vec3 to, float duration) {
    if (!target) {
        return TimingOnly(target, what, duration);
    }
    Transform* t = &target->GetTransform();
    // The lambdas hold a raw Transform pointer and rely on the tie to target: Advance and Kill
    // check for a lost target before either lambda can run. Tying the tween to another object
    // would drop that protection.
    return Add(std::make_unique<Tween>([t, get] { return TweenValue((t->*get)()); },
                                       [t, set](const TweenValue& v) { (t->*set)(v.AsVec3()); }, to,
                                       duration),
               target);
}

Tween& TweenSystem::Move(GameObject* target, Vec3 to, float duration) {
    return TransformTo(target, "Move", &Transform::Position, &Transform::SetPosition, to, duration);
}

Tween& TweenSystem::MoveLocal(GameObject* target, Vec3 to, float duration) {
    return TransformTo(target, "MoveLocal", &Transform::LocalPosition, &Transform::SetLocalPosition,
                       to, duration);
}

Tween& TweenSystem::Scale(GameObject* target, Vec3 to, float duration) {
    return TransformTo(target, "Scale", &Transform::LocalScale, &Transform::SetLocalScale, to,
                       duration);
}

Tween& TweenSystem::PunchScale(GameObject* target, Vec3 amount, float duration) {
    // The amount is an offset: a scale of 1 with an amount of 0.2 gives an end value of 1.2. Punch
    // finishes at progress 0, so the last step writes the start scale, not 1.2.
    return Scale(target, amount, duration).SetRelative().SetEase(Ease::Punch);
}

Tween& TweenSystem::RotateZ(GameObject* target, float degrees, float duration) {
    if (!target) {
        return TimingOnly(target, "RotateZ", duration);
    }
    Transform* t = &target->GetTransform();
    // Works on a single float rather than a Vec3, so it cannot go through TransformTo. The angle
    // is interpolated as a plain number, which lets a tween pass through several turns.
    return Add(
        std::make_unique<Tween>([t] { return TweenValue(t->LocalRotationZ()); },
                                [t](const TweenValue& v) { t->SetLocalRotationZ(v.AsFloat()); },
                                degrees, duration),
        target);
}

Tween& TweenSystem::Fade(GameObject* target, float opacity, float duration) {
    IFadeable* fadeable = target ? target->GetComponent<IFadeable>() : nullptr;
    if (!fadeable) {
        return TimingOnly(target, "Fade", duration);
    }
    return Fade(*fadeable, opacity, duration);
}

Tween& TweenSystem::Fade(IFadeable& target, float opacity, float duration) {
    IFadeable* f = &target;
    // The cast finds the engine object behind the interface. If there is none it yields null and
    // the tween is untied; the caller then has to keep the target alive until the tween ends.
    return Fade(
        dynamic_cast<Object*>(f), [f] { return f->Opacity(); },
        [f](float value) { f->SetOpacity(value); }, opacity, duration);
}

Tween& TweenSystem::Fade(Object* owner, std::function<float()> get, std::function<void(float)> set,
                         float opacity, float duration) {
    Tween::Reader reader;
    // An empty getter must stay an empty reader, because wrapping it would throw when called.
    // Begin then uses the end value as the start value too.
    if (get) {
        reader = [get = std::move(get)] { return TweenValue(get()); };
    }
    Tween::Writer writer = set ? Handing(std::move(set), &TweenValue::AsFloat) : nullptr;
    return Custom(owner, std::move(reader), std::move(writer), opacity, duration);
}

Tween& TweenSystem::ColorTo(GameObject* target, Color to, float duration) {
    IColorable* colorable = target ? target->GetComponent<IColorable>() : nullptr;
    if (!colorable) {
        return TimingOnly(target, "ColorTo", duration);
    }
    return ColorTo(*colorable, to, duration);
}

Tween& TweenSystem::ColorTo(IColorable& target, Color to, float duration) {
    IColorable* c = &target;
    // As with Fade, a target that is not an engine object leaves the tween untied and has to
    // outlive it.
    return Custom(
        dynamic_cast<Object*>(c), [c] { return TweenValue(c->GetColor()); },
        [c](const TweenValue& v) { c->SetColor(v.AsColor()); }, to, duration);
}

Tween& TweenSystem::Value(Object* owner, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    // There is nothing to read from, so SetFrom is essential: without it Begin would start at the
    // end value and every step would hand out the same number.
    return Custom(owner, nullptr, Handing(std::move(onValue), &TweenValue::AsFloat), to, duration)
        .SetFrom(from);
}

Tween& TweenSystem::Value(Object* owner, Vec2 from, Vec2 to, float duration,
                          std::function<void(Vec2)> onValue) {
    return Custom(owner, nullptr, Handing(std::move(onValue), &TweenValue::AsVec2), to, duration)
        .SetFrom(from);
}

Tween& TweenSystem::Value(Object* owner, Vec3 from, Vec3 to, float duration,
                          std::function<void(Vec3)> onValue) {
    return Custom(owner, nullptr, Handing(std::move(onValue), &TweenValue::AsVec3), to, duration)
        .SetFrom(from);
}

Tween& TweenSystem::Value(Object* owner, Color from, Color to, float duration,
                          std::function<void(Color)> onValue) {
    return Custom(owner, nullptr, Handing(std::move(onValue), &TweenValue::AsColor), to, duration)
        .SetFrom(from);
}

Tween& TweenSystem::Custom(Object* owner, Tween::Reader read, Tween::Writer write, TweenValue to,
                           float duration) {
    return Add(std::make_unique<Tween>(std::move(read), std::move(write), to, duration), owner);
}

Tween* TweenSystem::Find(uint64_t id) const {
    for (const auto& tween : tweens) {
        // A tween that ended earlier in this frame may still be in the list; it counts as not
        // found.
        if (tween->Id() == id && tween->IsAlive()) {
            return tween.get();
        }
    }
    return nullptr;
}

std::vector<Tween*> TweenSystem::FindByTag(const std::string& tag) const {
    std::vector<Tween*> found;
    for (const auto& tween : tweens) {
        if (tween->IsAlive() && tween->Tag() == tag) {
            found.push_back(tween.get());
        }
    }
    return found;
}

bool TweenSystem::IsTweening(const Object* target) const {
    return std::any_of(tweens.begin(), tweens.end(), [target](const auto& tween) {
        return tween->IsAlive() && tween->BelongsTo(target);
    });
}

bool TweenSystem::Kill(uint64_t id, bool complete) {
    Tween* tween = Find(id);
    if (!tween) {
        return false;
    }
    tween->Kill(complete);
    return true;
}

int TweenSystem::KillByTag(const std::string& tag, bool complete) {
    // Works on a copy of the matches because a completion handler may add tweens and so reallocate
    // the list.
    auto found = FindByTag(tag);
    for (Tween* tween : found) {
        tween->Kill(complete);
    }
    // Counts the matches found at the start, including one that an earlier handler in this loop
    // has already ended.
    return static_cast<int>(found.size());
}

int TweenSystem::KillAll(const Object* target, bool complete) {
    std::vector<Tween*> found;
    for (const auto& tween : tweens) {
        if (tween->IsAlive() && tween->BelongsTo(target)) {
            found.push_back(tween.get());
        }
    }
    // Completion handlers may start or kill other tweens; the list above stays valid because
    // nothing is removed before the end of the animation phase.
    for (Tween* tween : found) {
        tween->Kill(complete);
    }
    return static_cast<int>(found.size());
}

void TweenSystem::KillEverything() {
    for (const auto& tween : tweens) {
        // Killing without completion only changes the state and runs no handler, so the list
        // cannot change during this loop and needs no copy.
        tween->Kill(false);
    }
}

size_t TweenSystem::Count() const {
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(),
                                             [](const auto& tween) { return tween->IsAlive(); }));
}

void TweenSystem::Animate(World& world) {
    // Both clocks are passed on, and each tween picks one by its ignoreTimeScale flag.
    float game = world.Clock().deltaTime;
    float real = world.Clock().unscaledDeltaTime;
    // Tweens added by callbacks during this pass wait for the next frame; the vector may grow
    // while it is walked, so it is walked by index.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        tweens[i]->Advance(game, real);
    }
    // Removal waits until the loop is over, since erasing earlier would shift the indices and free
    // a tween whose callback is still running. Testing IsAlive also drops a paused tween whose
    // target is gone, which Advance skips.
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& tween) { return !tween->IsAlive(); });
}

}  // namespace engine
