#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_action.h"

namespace engine {

/// A named set of actions, enabled and disabled as a whole (disabled when made).
class InputActionMap {
public:
    /// A map called `name` with no actions.
    explicit InputActionMap(std::string name);

    /// The map's name ("Player").
    const std::string& Name() const { return name; }
    /// Adds an action; returns it (the reference stays valid).
    InputAction& AddAction(std::string actionName, InputActionType type, InputBinding binding);
    /// The action called `actionName`, or null.
    InputAction* FindAction(const std::string& actionName) const;
    /// The actions, in the order added.
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }

    /// Lets the actions perform; position actions then report the current position once.
    void Enable();
    /// Stops the actions performing.
    void Disable();
    /// True while enabled.
    bool IsEnabled() const { return enabled; }
    /// True once after Enable, until the current value was reported (driven by the input
    /// actions).
    bool TakeInitialCheck();

private:
    std::string name;
    std::vector<std::unique_ptr<InputAction>> actions;
    bool enabled = false;
    bool initialCheck = false;
};

}  // namespace engine
