/*
 * Turns the slider's value changes into a low-fuel warning. CheckFuelLevel flips the warning flag
 * and starts the pulse routine, which reads the flag once per full pulse, so a warning that ends
 * halfway still lets the fill fade back before its own colour returns.
 */
#include "game/mission/fuel_bar.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/presentation/audio_manager.h"

namespace {
constexpr float COLOR_STEP = 0.05f;
}

void FuelBar::Awake() {
    if (slider != nullptr) {
        slider->OnValueChanged.AddListener([this](float value) { CheckFuelLevel(value); });
    }
}

void FuelBar::CheckFuelLevel(float value) {
    if (!fadeColorIfLow) {
        return;
    }
    // Acting on a change of state alone keeps the sound from repeating at every burn step below
    // the threshold.
    if (fadingColor && value > static_cast<float>(whenBelow)) {
        fadingColor = false;
    } else if (!fadingColor && value <= static_cast<float>(whenBelow)) {
        fadingColor = true;
        AudioManager::PlaySound(LOW_FUEL_SOUND);
        // A warning back on before the last pulse saw it off carries on with that pulse.
        if (!pulse.IsRunning() && GetGameObject().ActiveInHierarchy()) {
            // The pulse works on green and blue only; the fill gets this colour back after it.
            if (sliderFill != nullptr) {
                ownColor = sliderFill->GetColor();
            }
            pulse = StartRoutine(StartFadingColor());
        }
    }
}

void FuelBar::SetGreenBlue(float level) {
    if (sliderFill == nullptr) {
        return;
    }
    engine::Color color = sliderFill->GetColor();
    color.g = level;
    color.b = level;
    sliderFill->SetColor(color);
}

engine::Routine FuelBar::StartFadingColor() {
    while (fadingColor) {
        SetGreenBlue(1.0f);
        co_await engine::Seconds{fadingSpeed};
        // Green and blue fall from 1 to 0 by 0.05, about 20 steps; at a fadingSpeed of 0.05 that
        // is roughly one second down and one second up.
        float level = 1.0f;
        while (true) {
            level -= COLOR_STEP;
            if (level <= 0.0f) {
                SetGreenBlue(0.0f);
                co_await engine::Seconds{fadingSpeed};
                break;
            }
            SetGreenBlue(level);
            co_await engine::Seconds{fadingSpeed};
        }
        while (true) {
            level += COLOR_STEP;
            // Full level is not set here: the next pulse sets it, or the saved colour replaces it.
            if (level >= 1.0f) {
                break;
            }
            SetGreenBlue(level);
            co_await engine::Seconds{fadingSpeed};
        }
        co_await engine::NextFrame{};
    }
    if (sliderFill != nullptr) {
        sliderFill->SetColor(ownColor);
    }
}
