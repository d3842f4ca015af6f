#pragma once

#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "game/data/switch_data.h"
#include "game/objects/object_behaviour.h"

class Switch;
class TimerController;

/// The switching behaviour of a switch: toggles every live level object whose id is the
/// target, pauses for a second after each toggle and, for a timed switch, flips the targets
/// back once its timer has run (the bar fills meanwhile, and touches are ignored).
class SwitchableObject : public ObjectBehaviour {
public:
    /// Seconds after a toggle during which touches are ignored.
    static constexpr float PAUSE_TIME = 1.0f;

    /// Scene setting: the switch whose record holds the timer and the start position.
    Switch* switchComponent = nullptr;
    /// Scene setting: the bar of a timed switch, or null.
    TimerController* timerController = nullptr;

    /// Keeps the switch record (none: no target).
    void SetData(const std::optional<Quorvell::Data::SwitchData>& record) override;
    using ObjectBehaviour::SetData;
    /// Takes the target id from the record.
    void Initialize() override;
    /// Reads the switch's timer at the first activation.
    void OnEnable() override;
    /// Ends a pause cut short by leaving the field.
    void OnDisable() override;
    /// Something entered the switch: toggles, unless paused or a timed flip is running.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Toggles the targets and flips the switch itself.
    void TriggerSwitch();
    /// The id of the objects toggled.
    const std::string& TargetId() const { return targetId; }
    /// True during the pause after a toggle.
    bool Paused() const { return paused; }

private:
    engine::Routine StartPause();
    engine::Routine StartWaitForTimer();
    float SwitchTimer() const;

    std::string targetId;
    bool paused = false;
    std::optional<Quorvell::Data::SwitchData> data;
    float waitForPause = PAUSE_TIME;
    float waitForTimer = 0.0f;
    bool startedUp = false;
};
