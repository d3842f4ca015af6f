/*
 * Keeps a label in step with the slider on the same object, from Start until destruction.
 */
#include "game/presentation/slider_text_value.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"

void SliderTextValue::Start() {
    if (auto* slider = GetComponent<engine::Slider>()) {
        valueSubscription =
            slider->OnValueChanged.Subscribe([this](float value) { SetValue(value); });
        SetValue(slider->Value());
    }
}

void SliderTextValue::OnDestroy() {
    valueSubscription.Reset();
}

std::string SliderTextValue::FormatValue(float value) const {
    // A zero `divideBy` leaves the value undivided.
    double shown = divideBy != 0.0f ? static_cast<double>(value) / divideBy : value;
    // Two decimals at most: 25 divided by 10 gives "2.5", while -0.004 rounds to negative zero,
    // which the next check turns into plain 0.
    shown = std::round(shown * 100.0) / 100.0;
    if (shown == 0.0) {
        shown = 0.0;  // no "-0"
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", shown);
    return text;
}

void SliderTextValue::SetValue(float value) {
    if (engine::Text* label = textValue.Get()) {
        label->SetText(FormatValue(value));
    }
}
