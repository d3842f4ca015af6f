/*
 * Resets a group of controls from one text value and shows or hides their scene object by three
 * independent rules. ResetValue reads initialValue according to the kind of the first control,
 * while each Check method does nothing unless its own flag is on. The three rules write the same
 * active state without combining results, so with several enabled the last one to act decides.
 */
#include "game/editor/panel/input_field_check.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/editor/editor_object.h"
#include "game/editor/panel/number_text.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void InputFieldCheck::ResetValue() {
    if (fields.empty() || fields.front().Get() == nullptr) {
        return;
    }
    engine::Selectable* first = fields.front().Get();
    if (dynamic_cast<engine::InputField*>(first) != nullptr) {
        for (const auto& field : fields) {
            if (auto* input = dynamic_cast<engine::InputField*>(field.Get())) {
                input->SetText(initialValue);
            }
        }
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(first)) {
        bool on = initialValue == "true" || initialValue == "True" || initialValue == "1";
        const EditorObject* selected = EditorObject::Selected.Get();
        // An empty initialValue means off and is not inverted. For a selected object whose type is
        // listed, "true" gives off and "0" gives on.
        if (!initialValue.empty() && selected != nullptr &&
            Contains(invertValueFor, selected->objectType)) {
            on = !on;
        }
        toggle->SetIsOn(on);
    } else if (auto* list = dynamic_cast<engine::Dropdown*>(first)) {
        // Text that is not a whole number, such as "2.5", selects entry 0.
        list->SetValue(initialValue.empty() ? 0 : NumberText::ParseInt(initialValue).value_or(0));
    } else if (auto* slider = dynamic_cast<engine::Slider*>(first)) {
        slider->SetValue(
            initialValue.empty() ? 0.0f : NumberText::ParseFloat(initialValue).value_or(0.0f));
    }
}

void InputFieldCheck::CheckObjectType(const std::string& objectType) {
    if (checkObjectId) {
        GetGameObject().SetActive(Contains(idEqualsTo, objectType));
    }
}

void InputFieldCheck::CheckParent() {
    if (checkParent) {
        const engine::GameObject* parent = activeParent.Get();
        GetGameObject().SetActive(parent != nullptr && parent->ActiveSelf());
    }
}

void InputFieldCheck::CheckValue(const std::string& textValue) {
    if (!checkValue) {
        return;
    }
    // The comparison is strict: with a threshold of 0, "0" hides the group and "0.1" shows it,
    // while a half-typed "-" leaves it as it was.
    if (const auto number = NumberText::ParseFloat(textValue)) {
        GetGameObject().SetActive(*number > valueGreaterThan);
    }
}
