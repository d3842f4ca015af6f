#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/presentation/tween_parameters.h"

/// Plays a list of declared tweens (positions of interface elements, scales, fades of canvas
/// groups) when its object is shown, once at creation, or once when the scene starts.
class TweenAnimation : public engine::Component {
public:
    /// When the tweens start.
    enum class StartMethod { WhenEnabled = 0, AtCreation = 1, AtSceneStart = 2 };
    /// What a tween animates.
    using Type = Halbrenn::Tween::TweenType;

    /// Scene setting: when the tweens start.
    StartMethod startMethod = StartMethod::WhenEnabled;
    /// Scene setting: the tweens, started in this order.
    std::vector<Halbrenn::Tween::TweenParameters> tweens;

    /// Starts every tween; an entry without a target takes this object (stored into it).
    void DoTweens();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Play(Halbrenn::Tween::TweenParameters& tween);
};
