#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/vec2.h"

namespace engine {

/// What kind of value an action reports.
enum class InputActionType {
    Value,   ///< a continuous value (a position)
    Button,  ///< pressed or released
};

/// What an action listens to.
enum class InputBinding {
    PointerPosition,  ///< the primary pointer's position (mouse or first finger), screen pixels
    PointerPress,     ///< the primary pointer's press (left mouse button or first finger)
};

/// The value an action was performed with.
struct InputValue {
    Vec2 vector;           ///< a position, screen pixels from the top left (value actions)
    bool pressed = false;  ///< true on press, false on release (button actions)
};

/// One named action of an action map; it performs while its map is enabled.
class InputAction {
public:
    /// An action called `name` of kind `type` listening to `binding`.
    InputAction(std::string name, InputActionType type, InputBinding binding);

    /// The action's name ("MousePosition", "MouseLeft", ...).
    const std::string& Name() const { return name; }
    /// Value or button.
    InputActionType Type() const { return type; }
    /// What the action listens to.
    InputBinding Binding() const { return binding; }
    /// Raised each time the action performs, with its value.
    Event<const InputValue&> OnPerformed;
    /// The last position performed, screen pixels.
    Vec2 ReadValueVec2() const { return value.vector; }
    /// The last button value performed: true while pressed.
    bool IsPressed() const { return value.pressed; }

    /// Records `performed` and raises OnPerformed (driven by the input actions).
    void Perform(const InputValue& performed);

private:
    std::string name;
    InputActionType type;
    InputBinding binding;
    InputValue value;
};

}  // namespace engine
