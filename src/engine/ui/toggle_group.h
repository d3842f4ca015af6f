#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

/// Makes the toggles that name it exclusive: turning one on turns the others off.
class ToggleGroup : public Component {
public:
    /// True when the on toggle may be turned off, leaving none on.
    bool AllowSwitchOff() const { return allowSwitchOff; }
    /// Sets whether all may be off.
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }
    /// The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// True when a toggle of the group is on.
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Turns every toggle of the group off.
    void SetAllTogglesOff();

    /// A toggle joined (toggles call this).
    void RegisterToggle(Toggle* toggle);
    /// A toggle left (toggles call this).
    void UnregisterToggle(Toggle* toggle);
    /// `toggle` was turned on: the others go off (toggles call this).
    void NotifyToggleOn(Toggle* toggle);

private:
    std::vector<Toggle*> toggles;
    bool allowSwitchOff = false;
};

}  // namespace engine
