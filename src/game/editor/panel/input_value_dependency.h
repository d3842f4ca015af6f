#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"

namespace Quorvell::Validator {

/// How a condition compares a control's number with its value.
enum class Operator { Equal = 0, Greater = 1, Less = 2 };

/// A condition on a control's number.
struct ValidateField {
    Operator Is = Operator::Equal;  ///< the comparison
    float value = 0.0f;             ///< what the number is compared with
};

/// A condition on a slider's value.
struct ValidateSlider : ValidateField {
    engine::Handle<engine::Slider> field;  ///< the slider
};

/// A condition on the number typed in a text input.
struct ValidateInput : ValidateField {
    engine::Handle<engine::InputField> field;  ///< the text input
};

/// Shows its scene object exactly while every one of its conditions holds. It listens to its
/// controls from creation on, also while hidden, so it shows itself again as soon as they all
/// hold.
class InputValueDependency : public engine::Component {
public:
    /// Scene setting: conditions on sliders.
    std::vector<ValidateSlider> validateSliders;
    /// Scene setting: conditions on text inputs.
    std::vector<ValidateInput> validateInputs;
    /// The conditions satisfied now (indices: sliders first, then text inputs).
    std::vector<int> validFields;

    /// Subscribes to every condition's control and evaluates each once.
    void Awake() override;
    /// Records whether condition `index` holds for `value`, then shows or hides the object.
    void CheckFieldValidity(int index, const ValidateField& condition, float value);
    /// Shows the object exactly when every condition holds.
    void CheckActivation();

private:
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace Quorvell::Validator
