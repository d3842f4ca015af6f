#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

/// A graphic with two colours, one for on and one for off, flipped at each toggle (a tab).
class UIStateColor : public engine::Component {
public:
    /// Scene setting: the coloured graphic.
    engine::Handle<engine::Graphic> graphic;
    /// Scene setting: the colour while on.
    engine::Color colorOn = engine::Color::White();
    /// Scene setting: the colour while off.
    engine::Color colorOff = engine::Color::White();
    /// On or off; off at first.
    bool currentState = false;

    /// Flips the state and colours the graphic for it.
    void ToggleState();
};
