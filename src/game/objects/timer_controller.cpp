/*
 * Counts physics steps on a slider, where a value above zero means the bar is under way.
 * StartTimer sets the first notch, FixedUpdate adds the rest and StopTimer returns to zero.
 */
#include "game/objects/timer_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"

void TimerController::StartTimer(float duration) {
    _duration = duration;
    if (sliderTimer == nullptr) {
        return;
    }
    running = true;
    // The maximum is a number of steps: 5 s at 0.02 s per step gives 250.
    sliderTimer->SetMaxValue(duration / engine::Time::FixedDeltaTime());
    sliderTimer->GetGameObject().SetActive(true);
    // Without this first notch FixedUpdate would see zero and never count.
    sliderTimer->SetValue(sliderTimer->Value() + 1.0f);
}

void TimerController::StopTimer() {
    if (sliderTimer == nullptr) {
        return;
    }
    running = false;
    sliderTimer->SetValue(0.0f);
    sliderTimer->GetGameObject().SetActive(false);
}

void TimerController::FixedUpdate() {
    if (sliderTimer == nullptr) {
        return;
    }
    const float value = sliderTimer->Value();
    if (value > 0.0f && value < sliderTimer->MaxValue()) {
        sliderTimer->SetValue(value + 1.0f);
    }
}
