#pragma once

#include "engine/core/component.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

/// Draws a timer's bar on the field: stretches its fill along x with the bar's value, from
/// the left end of a track `length` units long.
class TimerBarView : public engine::Component {
public:
    /// Scene setting: the bar whose value is shown.
    engine::Slider* slider = nullptr;
    /// Scene setting: the fill's transform (a sprite as long as the track at scale 1).
    engine::Transform* fill = nullptr;
    /// Scene setting: the track's length, world units.
    float length = 1.0f;

    /// Follows the bar's value, late in the frame.
    void LateUpdate() override;
};
