#pragma once

#include <string_view>

namespace engine {

/// The shape of an animation's progress over its duration. Every curve starts at 0 and ends
/// at exactly 1, except Punch, which shakes out and ends back at 0 (the start value).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
    Punch,
};

/// The eased progress for the linear progress `t` (clamped to 0..1); exactly 0 at t = 0 and
/// exactly 1 (Punch: 0) at t = 1.
float EvaluateEase(Ease ease, float t);
/// The ease's plain name ("OutBack", "Linear").
std::string_view EaseName(Ease ease);
/// The ease called `name`, case-insensitively, with or without the "ease" prefix ("OutBack",
/// "outBack", "easeOutBack", "linear"). An unknown name logs a warning and gives Linear.
Ease EaseFromName(std::string_view name);

}  // namespace engine
