/*
 * Keeps the switch's own position and cues, while the SwitchableObject toggles the targets and
 * calls TriggerSwitch here.
 */
#include "game/objects/switch.h"

#include "game/objects/switchable_object.h"
#include "game/presentation/audio_manager.h"

void Switch::OnEnable() {
    LevelObject::OnEnable();
    if (firstActivationDone) {
        return;
    }
    firstActivationDone = true;
    // Going through the behaviour moves targets and switch together; calling the own TriggerSwitch
    // would flip only the switch.
    if (switchable != nullptr && data && !data->disabled) {
        switchable->TriggerSwitch();
    }
}

void Switch::TriggerSwitch() {
    if (isEnabled) {
        OnSwitchDisable.Invoke();
    } else {
        OnSwitchEnable.Invoke();
    }
    AudioManager::PlaySound("switch");
    isEnabled = !isEnabled;
}
