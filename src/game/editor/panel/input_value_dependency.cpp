/*
 * Awake numbers the conditions, subscribes to their controls and evaluates the current values, so
 * the object's state is settled before the first change arrives. Later changes go through
 * CheckFieldValidity, which adds the condition's index to validFields or removes it.
 * CheckActivation then compares the count of valid indices with the count of conditions.
 */
#include "game/editor/panel/input_value_dependency.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/editor/panel/number_text.h"

namespace Quorvell::Validator {

void InputValueDependency::Awake() {
    const engine::Handle<InputValueDependency> self = this;
    int index = 0;
    for (const ValidateSlider& condition : validateSliders) {
        // The index advances even when the control is empty, so numbering follows list position:
        // with two sliders, the first text input is 2. A condition without a control still counts
        // in CheckActivation.
        const int at = index++;
        const ValidateField rule = condition;
        if (engine::Slider* slider = condition.field.Get()) {
            // The callback holds a handle, the index and a copy of the comparison, not references
            // into the list. It therefore does nothing once the handle yields no component, and
            // later edits to validateSliders don't reach it.
            subscriptions.push_back(slider->OnValueChanged.Subscribe([self, at, rule](float value) {
                if (InputValueDependency* owner = self.Get()) {
                    owner->CheckFieldValidity(at, rule, value);
                }
            }));
            CheckFieldValidity(at, rule, slider->Value());
        }
    }
    for (const ValidateInput& condition : validateInputs) {
        const int at = index++;
        const ValidateField rule = condition;
        if (engine::InputField* input = condition.field.Get()) {
            subscriptions.push_back(
                input->OnValueChanged.Subscribe([self, at, rule](const std::string& text) {
                    InputValueDependency* owner = self.Get();
                    const auto number = NumberText::ParseFloat(text);
                    // Text that is not a number, such as an emptied input, keeps the condition's
                    // last result.
                    if (owner != nullptr && number) {
                        owner->CheckFieldValidity(at, rule, *number);
                    }
                }));
            if (const auto number = NumberText::ParseFloat(input->GetText())) {
                CheckFieldValidity(at, rule, *number);
            } else {
                // No earlier result exists here, so the condition counts as not holding and the
                // object is hidden.
                CheckActivation();
            }
        }
    }
    // Without conditions neither loop runs; 0 of 0 hold, so this shows the object.
    if (validateSliders.empty() && validateInputs.empty()) {
        CheckActivation();
    }
}

void InputValueDependency::CheckFieldValidity(int index, const ValidateField& condition,
                                              float value) {
    bool holds = false;
    switch (condition.Is) {
        case Operator::Equal:
            holds = value == condition.value;
            break;
        case Operator::Greater:
            holds = value > condition.value;
            break;
        case Operator::Less:
            holds = value < condition.value;
            break;
        default:
            return;  // an operator the game does not know changes nothing
    }
    const auto found = std::find(validFields.begin(), validFields.end(), index);
    // Each index may appear once at most, since CheckActivation looks at the count alone. With
    // three conditions, {0, 2} hides the object, and a duplicate 2 would wrongly show it.
    if (holds && found == validFields.end()) {
        validFields.push_back(index);
    } else if (!holds && found != validFields.end()) {
        validFields.erase(found);
    }
    CheckActivation();
}

void InputValueDependency::CheckActivation() {
    const size_t conditions = validateSliders.size() + validateInputs.size();
    GetGameObject().SetActive(validFields.size() == conditions);
}

}  // namespace Quorvell::Validator
