#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

/// Shows a slider's value as a number beside it (divided by `divideBy`: tenths as units).
class SliderTextValue : public engine::Component {
public:
    /// Scene setting: where the value is written.
    engine::Handle<engine::Text> textValue;
    /// Scene setting: the shown value is the slider's divided by this.
    float divideBy = 1.0f;

    /// Shows `value` / divideBy.
    void SetValue(float value);
    /// The text SetValue shows for `value`: the shortest decimal form ("2.5", "-10", "0").
    std::string FormatValue(float value) const;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription valueSubscription;
};
