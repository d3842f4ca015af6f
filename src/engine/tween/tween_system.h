#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/frame_system.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;
class IColorable;
class IFadeable;
class Object;
class Transform;

/// The value-animation facility: makes tweens and advances them once per frame in the
/// animation phase (after routines and delayed calls, before the late updates). A tween made
/// outside that phase takes its first step in the same frame's animation phase; one made
/// inside it (from a callback) in the next frame's. Every factory takes the object the tween
/// belongs to; when that object is destroyed the tween ends quietly.
class TweenSystem : public FrameSystem {
public:
    /// Adds a TweenSystem to `world` unless it has one; returns the world's system.
    static TweenSystem& Install(World& world);
    /// The running world's TweenSystem, or null when there is none.
    static TweenSystem* Current();

    /// Moves the object's world position to `to` (world units) over `duration` seconds.
    Tween& Move(GameObject* target, Vec3 to, float duration);
    /// Moves the object's position relative to its parent to `to` over `duration` seconds.
    Tween& MoveLocal(GameObject* target, Vec3 to, float duration);
    /// Animates the object's local scale to `to` over `duration` seconds.
    Tween& Scale(GameObject* target, Vec3 to, float duration);
    /// Swells the local scale by up to `amount` and shakes it back, over `duration` seconds;
    /// it ends exactly on the scale it started from.
    Tween& PunchScale(GameObject* target, Vec3 amount, float duration);
    /// Turns the object's local z rotation to `degrees` (counter-clockwise, no wrapping: 0 to
    /// 360 is a full turn) over `duration` seconds.
    Tween& RotateZ(GameObject* target, float degrees, float duration);
    /// Fades the first IFadeable component of the object to `opacity` (0..1) over `duration`
    /// seconds. Without one a warning is logged and only the timing and callbacks run.
    Tween& Fade(GameObject* target, float opacity, float duration);
    /// Fades `target` to `opacity` (0..1) over `duration` seconds; tied to it when it is an
    /// engine object.
    Tween& Fade(IFadeable& target, float opacity, float duration);
    /// Fades any opacity given as a getter and a setter (0..1) over `duration` seconds; tied
    /// to `owner`.
    Tween& Fade(Object* owner, std::function<float()> get, std::function<void(float)> set,
                float opacity, float duration);
    /// Animates the first IColorable component of the object to `to` over `duration` seconds.
    /// Without one a warning is logged and only the timing and callbacks run.
    Tween& ColorTo(GameObject* target, Color to, float duration);
    /// Animates `target`'s colour to `to` over `duration` seconds.
    Tween& ColorTo(IColorable& target, Color to, float duration);
    /// Animates a float from `from` to `to` over `duration` seconds, handing each value to
    /// `onValue`; tied to `owner` (may be null).
    Tween& Value(Object* owner, float from, float to, float duration,
                 std::function<void(float)> onValue);
    /// The same for a 2D vector.
    Tween& Value(Object* owner, Vec2 from, Vec2 to, float duration,
                 std::function<void(Vec2)> onValue);
    /// The same for a 3D vector.
    Tween& Value(Object* owner, Vec3 from, Vec3 to, float duration,
                 std::function<void(Vec3)> onValue);
    /// The same for a colour.
    Tween& Value(Object* owner, Color from, Color to, float duration,
                 std::function<void(Color)> onValue);
    /// A tween with its own reader and writer; tied to `owner` (may be null).
    Tween& Custom(Object* owner, Tween::Reader read, Tween::Writer write, TweenValue to,
                  float duration);

    /// The living tween with this id, or null.
    Tween* Find(uint64_t id) const;
    /// Every living tween with this tag.
    std::vector<Tween*> FindByTag(const std::string& tag) const;
    /// True while a living tween belongs to `target` (the object or one of its components).
    bool IsTweening(const Object* target) const;
    /// Kills the tween with this id; returns false when there is none.
    bool Kill(uint64_t id, bool complete = false);
    /// Kills every tween with this tag; returns how many.
    int KillByTag(const std::string& tag, bool complete = false);
    /// Kills every tween that belongs to `target` or one of its components; returns how many.
    int KillAll(const Object* target, bool complete = false);
    /// Kills every tween (none completes).
    void KillEverything();
    /// Number of living tweens.
    size_t Count() const;

    /// Advances every tween by this frame's time, then drops the ended ones.
    void Animate(World& world) override;

private:
    Tween& Add(std::unique_ptr<Tween> tween, Object* owner);
    Tween& TimingOnly(GameObject* target, const char* what, float duration);
    Tween& TransformTo(GameObject* target, const char* what, Vec3 (Transform::*get)() const,
                       void (Transform::*set)(Vec3), Vec3 to, float duration);

    std::vector<std::unique_ptr<Tween>> tweens;
};

}  // namespace engine
