#pragma once

#include "engine/core/component.h"

namespace engine {
class Slider;
}

/// The small bar that fills while a timed state runs (a sentinel's off-time, a timed
/// switch, a timed bonus): shown at the start, one notch per physics step, hidden at the end.
class TimerController : public engine::Component {
public:
    /// Scene setting: the bar, or null (then the timer never reports Running).
    engine::Slider* sliderTimer = nullptr;

    /// Shows the bar and lets it fill up in `duration` seconds.
    void StartTimer(float duration);
    /// Empties and hides the bar.
    void StopTimer();
    /// True between StartTimer and StopTimer when there is a bar.
    bool Running() const { return running; }
    /// The duration given last, seconds.
    float Duration() const { return _duration; }

    /// Adds one notch while the bar is under way.
    void FixedUpdate() override;

private:
    float _duration = 0.0f;
    bool running = false;
};
