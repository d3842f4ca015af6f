/*
 * Parses the text it is given and, when the number lies outside the range, overwrites its own
 * input with the nearer limit.
 */
#include "game/editor/panel/input_value_check.h"

#include "engine/core/game_object.h"
#include "game/editor/panel/number_text.h"

void InputValueCheck::Awake() {
    inputField = GetGameObject().GetComponent<engine::InputField>();
}

void InputValueCheck::CheckValue(const std::string& textValue) {
    engine::InputField* input = inputField.Get();
    if (!checkEnabled || textValue.empty() || input == nullptr) {
        return;
    }
    const auto number = NumberText::ParseFloat(textValue);
    if (!number) {
        return;
    }
    // With a range of 1 to 10, "0.5" becomes "1" and "12" becomes "10".
    if (*number < minValue) {
        input->SetText(NumberText::Format(minValue));
    } else if (*number > maxValue) {
        input->SetText(NumberText::Format(maxValue));
    }
}
