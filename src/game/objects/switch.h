#pragma once

#include "engine/core/event.h"
#include "game/objects/level_object.h"

class SwitchableObject;

/// A switch on the field: whatever enters its trigger area toggles every level object that
/// carries the switch's target id (through the SwitchableObject beside it). A timed switch
/// flips back by itself after its timer. A switch placed in its enabled position toggles its
/// targets when the mission starts.
class Switch : public LevelObject {
public:
    /// Scene setting: the behaviour that does the switching.
    SwitchableObject* switchable = nullptr;
    /// Scene setting: listeners run when the switch flips to enabled (sprite, light).
    engine::Event<> OnSwitchEnable;
    /// Scene setting: listeners run when the switch flips back.
    engine::Event<> OnSwitchDisable;

    /// The switch's own position; starts false and flips on every trigger.
    bool IsEnabled() const { return isEnabled; }
    /// Seconds a switched state lasts (the record's timer; 0: until touched again).
    float Timer() const { return data ? data->timer : 0.0f; }

    /// Flips the switch's own position, runs its listeners and plays its sound.
    void TriggerSwitch();
    /// At the first activation, a switch placed enabled toggles its targets.
    void OnEnable() override;

private:
    bool isEnabled = false;
    bool firstActivationDone = false;
};
