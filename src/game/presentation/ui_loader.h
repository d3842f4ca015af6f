#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

/// A busy indicator: turns its circle clockwise on real time every frame, so it keeps moving
/// while the game waits, also when the game is paused. Screens hide the loader's object once
/// their data has arrived.
class UILoader : public engine::Component {
public:
    /// Scene setting: the turning circle; nothing turns without one.
    engine::Handle<engine::RectTransform> loadingCircle;
    /// Degrees per second, clockwise.
    float loadingCircleSpeed = 300.0f;

    /// Turns the circle by this frame's share.
    void StartLoader();
    void Update() override;
};
