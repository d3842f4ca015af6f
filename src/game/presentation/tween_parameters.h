#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vec3.h"
#include "engine/tween/ease.h"

namespace Halbrenn::Tween {

/// What a declared tween animates.
enum class TweenType {
    Position = 0,  ///< an interface element's anchored position (x, y)
    Scale = 1,     ///< the local scale (x, y, z)
    Fade = 2,      ///< the opacity of the target's canvas group (x)
};

/// One tween a TweenAnimation plays: on which object, what, from where to where, how long and
/// after which wait, with which curve, and what to call at its end.
struct TweenParameters {
    /// The animated object; empty: the TweenAnimation's own object.
    engine::Handle<engine::GameObject> target;
    /// What is animated.
    TweenType type = TweenType::Position;
    /// Starts from `from` (true) or from the target's present value (false).
    bool StartingValue = true;
    /// The start value (position: x, y; scale: x, y, z; fade: x).
    engine::Vec3 from;
    /// The end value, read like `from`.
    engine::Vec3 to;
    /// Seconds of the animation.
    float time = 0.0f;
    /// Seconds waited before it starts.
    float delay = 0.0f;
    /// The curve.
    engine::Ease easeType = engine::Ease::Linear;
    /// Calls `methodName` on `methodTarget` when the animation ends.
    bool OnComplete = false;
    /// The object whose operation is called at the end.
    engine::Handle<engine::GameObject> methodTarget;
    /// The name of that operation, as the scene wired it.
    std::string methodName;
    /// The operation itself, bound by the scene under `methodName` (the engine has no
    /// look-up of operations by name).
    std::function<void(engine::GameObject&)> method;
};

}  // namespace Halbrenn::Tween
