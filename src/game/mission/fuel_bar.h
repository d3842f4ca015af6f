#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

/// The fuel bar of the mission screen: its slider's value is the fleet's fuel level, and its
/// fill pulses red while the level is at or below the warning threshold, and takes its own
/// colour back when the warning ends; the warning is heard as it starts.
class FuelBar : public engine::Component {
public:
    /// The named effect heard when the warning starts.
    static constexpr const char* LOW_FUEL_SOUND = "fuel-low";

    /// Scene setting: the bar; its value is the fuel level (fuel units).
    engine::Slider* slider = nullptr;
    /// Scene setting: the bar's fill, whose colour pulses.
    engine::Image* sliderFill = nullptr;
    /// Scene setting: whether the low-level warning is used.
    bool fadeColorIfLow = true;
    /// Warning threshold, fuel units.
    int whenBelow = 0;
    /// Scene setting: seconds per colour step of the pulse.
    float fadingSpeed = 0.05f;

    /// Connects the slider's value changes to the warning rule.
    void Awake() override;
    /// The warning rule for a new level `value` (fuel units).
    void CheckFuelLevel(float value);
    /// True while the warning pulses.
    bool FadingColor() const { return fadingColor; }

private:
    engine::Routine StartFadingColor();
    void SetGreenBlue(float level);

    bool fadingColor = false;
    engine::RoutineHandle pulse;
    engine::Color ownColor;
};
