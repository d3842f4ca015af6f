#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {
class GameObject;
}

/// One field group of the object control panel: its controls, the value it resets to, and the
/// rules that show or hide it (by the selected object's type, by another element's shown
/// state, by a number typed elsewhere).
class InputFieldCheck : public engine::Component {
public:
    /// Scene setting: the group's controls; the kind of the first decides how it resets.
    std::vector<engine::Handle<engine::Selectable>> fields;
    /// Scene setting: the value the group resets to; empty means the kind's empty value.
    std::string initialValue;
    /// Scene setting: object types for which a toggle's reset value is inverted.
    std::vector<std::string> invertValueFor;
    /// Scene setting: CheckParent applies.
    bool checkParent = false;
    /// Scene setting: the element whose shown state the group copies.
    engine::Handle<engine::GameObject> activeParent;
    /// Scene setting: CheckValue applies.
    bool checkValue = false;
    /// Scene setting: the threshold of CheckValue.
    float valueGreaterThan = 0.0f;
    /// Scene setting: CheckObjectType applies.
    bool checkObjectId = false;
    /// Scene setting: object types for which the group is shown.
    std::vector<std::string> idEqualsTo;

    /// Puts the group's controls back to `initialValue` (text inputs: all of them; the other
    /// kinds: the first control).
    void ResetValue();
    /// With checkObjectId: shows the group exactly when `objectType` is in idEqualsTo.
    void CheckObjectType(const std::string& objectType);
    /// With checkParent: shows the group exactly when activeParent is shown (its own flag).
    void CheckParent();
    /// With checkValue: shows the group exactly when `textValue` is a number above
    /// valueGreaterThan; a text that is not a number changes nothing.
    void CheckValue(const std::string& textValue);
};
