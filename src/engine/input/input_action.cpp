/*
 * Keeps the value an action last performed with and passes it to the subscribers.
 */
#include "engine/input/input_action.h"

namespace engine {

InputAction::InputAction(std::string actionName, InputActionType kind, InputBinding source)
    : name(std::move(actionName)), type(kind), binding(source) {}

void InputAction::Perform(const InputValue& performed) {
    // Stored first, so handlers polling the action read the new value.
    value = performed;
    OnPerformed.Invoke(performed);
}

}  // namespace engine
