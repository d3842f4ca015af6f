/*
 * Groups actions behind one switch, with a one-shot flag that asks for a position report after
 * enabling.
 */
#include "engine/input/input_action_map.h"

namespace engine {

InputActionMap::InputActionMap(std::string mapName) : name(std::move(mapName)) {}

InputAction& InputActionMap::AddAction(std::string actionName, InputActionType type,
                                       InputBinding binding) {
    // Each action has its own allocation, so references survive growth of the vector.
    actions.push_back(std::make_unique<InputAction>(std::move(actionName), type, binding));
    return *actions.back();
}

InputAction* InputActionMap::FindAction(const std::string& actionName) const {
    for (const auto& action : actions) {
        if (action->Name() == actionName) {
            return action.get();
        }
    }
    return nullptr;
}

void InputActionMap::Enable() {
    // Enabling an enabled map does not ask for another report; disabling it first does.
    if (!enabled) {
        enabled = true;
        initialCheck = true;
    }
}

void InputActionMap::Disable() {
    enabled = false;
    initialCheck = false;
}

bool InputActionMap::TakeInitialCheck() {
    bool due = initialCheck && enabled;
    initialCheck = false;
    return due;
}

}  // namespace engine
