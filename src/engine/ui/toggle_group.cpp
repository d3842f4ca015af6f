/*
 * Holds plain pointers to its toggles, so a toggle must unregister before it is destroyed. Others
 * are switched off through their own SetIsOn, which asks this group whether that is allowed.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : toggles) {
        if (toggle->IsOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // A toggle refuses to turn off as the last one on unless this is set, so it is raised for the
    // loop and then restored.
    allowSwitchOff = true;
    // Listeners may join or leave the group meanwhile; looping over a copy keeps the iteration
    // valid.
    for (Toggle* toggle : std::vector<Toggle*>(toggles)) {
        toggle->SetIsOn(false);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles.begin(), toggles.end(), toggle) == toggles.end()) {
        toggles.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    toggles.erase(std::remove(toggles.begin(), toggles.end(), toggle), toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    for (Toggle* other : std::vector<Toggle*>(toggles)) {
        if (other != toggle && other->IsOn()) {
            // The new toggle is already on and registered, so at least two are active and the
            // refusal to turn off the last one does not apply.
            other->SetIsOn(false);
        }
    }
}

}  // namespace engine
