#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

/// Keeps the number typed in a text input within a range: a number below the minimum becomes
/// the minimum, one above the maximum the maximum. Bound in the scene to the input's changes.
class InputValueCheck : public engine::Component {
public:
    /// Scene setting: the check applies.
    bool checkEnabled = false;
    /// Scene setting: the smallest number allowed.
    float minValue = 0.0f;
    /// Scene setting: the largest number allowed.
    float maxValue = 0.0f;
    /// Its own text input, found at creation.
    engine::Handle<engine::InputField> inputField;

    void Awake() override;
    /// With checkEnabled and a number in `textValue`: puts it back into the range.
    void CheckValue(const std::string& textValue);
};
