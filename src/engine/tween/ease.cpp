/*
 * Turns linear progress into eased progress and converts between ease values and their names.
 * EvaluateEase settles both ends itself and passes on to Curve just the values strictly between 0
 * and 1, so the formulas there need not hit their end points exactly. Curve leans on the power and
 * bounce helpers for the families that share a shape. The name table serves both directions of the
 * lookup and has to be kept in step with the switch in Curve when an ease is added.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/mathf.h"

namespace engine {

namespace {

constexpr float PI = Mathf::PI;
constexpr float BACK = 1.70158f;              // overshoot of the back curves
constexpr float BACK_IN_OUT = BACK * 1.525f;  // overshoot of the two-sided back curve

// An ease without a row here is reported as "Linear" by EaseName and cannot be found by
// EaseFromName. The size is spelled out, so it changes together with the rows.
constexpr std::array<std::pair<Ease, std::string_view>, 33> NAMES{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::Spring, "Spring"},
    {Ease::Punch, "Punch"},
}};

// The power curves: t^n in, its mirror out, and both halves joined.
float PowerIn(float t, float n) {
    return std::pow(t, n);
}
float PowerOut(float t, float n) {
    return 1.0f - std::pow(1.0f - t, n);
}
float PowerInOut(float t, float n) {
    // The factor 2^(n-1) makes the halves meet: for n = 2 the first formula reaches 2 * 0.25 = 0.5
    // at the middle, and the second gives 1 - 1/2 = 0.5 there.
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of equal steepness, joined where they touch 1. n is d squared, so the first arc
// reaches n * (1/d)^2 = 1; each later arc shifts t to its own low point and adds the height of
// that point. At t = 2/d the second arc gives 0.25 + 0.75 = 1.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return PowerIn(t, 2);
        case Ease::OutQuad:
            return PowerOut(t, 2);
        case Ease::InOutQuad:
            return PowerInOut(t, 2);
        case Ease::InCubic:
            return PowerIn(t, 3);
        case Ease::OutCubic:
            return PowerOut(t, 3);
        case Ease::InOutCubic:
            return PowerInOut(t, 3);
        case Ease::InQuart:
            return PowerIn(t, 4);
        case Ease::OutQuart:
            return PowerOut(t, 4);
        case Ease::InOutQuart:
            return PowerInOut(t, 4);
        case Ease::InQuint:
            return PowerIn(t, 5);
        case Ease::OutQuint:
            return PowerOut(t, 5);
        case Ease::InOutQuint:
            return PowerInOut(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, rather than 0; EvaluateEase supplies
            // the exact 0.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // The root needs t no greater than 1; beyond that it would yield NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Dips below 0 first, to about -0.1 near t = 0.42, so the animated value briefly moves
            // away from its end value.
            return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (4.0f * t * t * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) *
                              ((BACK_IN_OUT + 1.0f) * (t * 2.0f - 2.0f) + BACK_IN_OUT) +
                          2.0f) /
                             2.0f;
        case Ease::InBounce:
            return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic:
            // The offset 10.75 lands the swing on the target: at t = 1 the sine's argument is
            // -0.75 * 2π/3 = -π/2, and -1 * -1 = 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) *
                   std::sin((10.0f * t - 10.75f) * (2.0f * PI / 3.0f));
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) +
                   1.0f;
        case Ease::InOutElastic: {
            // Both halves share this swing. At t = 0.5 it is sin(-π/2) = -1, which makes either
            // half give 0.5.
            float s = std::sin((20.0f * t - 11.125f) * (2.0f * PI / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::Spring:
            // Overshoots the target and settles on it with a damped swing.
            return 1.0f - std::pow(1.0f - t, 3.0f) * std::cos(3.5f * PI * t);
        case Ease::Punch:
            // Jumps out to the full amount, then swings back and forth to rest at the start.
            return std::sin(6.0f * PI * t) * (1.0f - t) * (1.0f - t);
    }
    // Reached only by a value that no case handles, such as an integer cast to Ease; it runs as
    // Linear.
    return t;
}

std::string Lowered(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // tolower is defined only for unsigned char values and EOF, so a negative char has to be
        // cast first.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The negated comparison also sends NaN here, since NaN compares false with everything.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return ease == Ease::Punch ? 0.0f : 1.0f;
    }
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : NAMES) {
        if (value == ease) {
            return name;
        }
    }
    return "Linear";
}

Ease EaseFromName(std::string_view name) {
    std::string key = Lowered(name);
    // Testing after lowering lets "EaseOutBack" and "easeOutBack" both become "outback". The size
    // check keeps a bare "ease" whole, so it ends up as an unknown name.
    if (key.size() > 4 && key.starts_with("ease")) {
        key.erase(0, 4);
    }
    for (const auto& [value, plain] : NAMES) {
        // Lowers a table name for each comparison, so resolve a name once and keep the Ease rather
        // than calling this every frame.
        if (Lowered(plain) == key) {
            return value;
        }
    }
    Debug::LogWarning("Tween: unknown ease type \"" + std::string(name) +
                      "\"; using Linear. Use a name such as \"OutBack\" or \"easeInOutSine\".");
    return Ease::Linear;
}

}  // namespace engine
