/*
 * Turns a touch into toggled targets. A contact that passes the pause and timer checks reaches
 * TriggerSwitch, which starts the pause, toggles the matching objects in the active registry,
 * flips the switch and raises the event. A timed switch then waits in a routine and calls
 * TriggerSwitch a second time to flip back.
 */
#include "game/objects/switchable_object.h"

#include <vector>

#include "engine/core/game_object.h"
#include "game/objects/level_object.h"
#include "game/objects/level_object_registry.h"
#include "game/objects/object_events.h"
#include "game/objects/switch.h"
#include "game/objects/timer_controller.h"

void SwitchableObject::SetData(const std::optional<Quorvell::Data::SwitchData>& record) {
    data = record;
}

void SwitchableObject::Initialize() {
    targetId = data ? data->id : std::string();
}

float SwitchableObject::SwitchTimer() const {
    return switchComponent != nullptr ? switchComponent->Timer() : 0.0f;
}

void SwitchableObject::OnEnable() {
    if (startedUp) {
        return;
    }
    startedUp = true;
    waitForPause = PAUSE_TIME;
    // The timer is read once, so the switch needs its record before this first activation.
    waitForTimer = SwitchTimer();
}

void SwitchableObject::OnDisable() {
    // If the pause routine is cut off before its end, nothing else clears this flag and touches
    // would stay ignored.
    paused = false;
}

void SwitchableObject::OnTriggerEnter2D(engine::Collider2D& other) {
    (void)other;
    if (paused) {
        return;
    }
    if (waitForTimer > 0.0f) {
        if (timerController != nullptr && timerController->Running()) {
            return;
        }
        // With a bar and a timer of 5 s, targets toggle at 0 s, touches are ignored until the flip
        // back at 5 s, and that flip starts another pause of 1 s.
        TriggerSwitch();
        StartRoutine(StartWaitForTimer());
        return;
    }
    TriggerSwitch();
}

void SwitchableObject::TriggerSwitch() {
    // An inactive object gets no pause, but its targets are still toggled.
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(StartPause());
    }
    if (LevelObjectRegistry::Active != nullptr) {
        // Switching may change the list (a target that reacts); walk a copy.
        const std::vector<LevelObject*> objects = LevelObjectRegistry::Active->GetLevelObjects();
        // The loop does not stop at the first match, since several objects may share the target
        // id.
        for (LevelObject* object : objects) {
            if (object != nullptr && object->Id() == targetId) {
                object->Switch();
            }
        }
    }
    if (switchComponent != nullptr) {
        switchComponent->TriggerSwitch();
    }
    const std::string switchId = switchComponent != nullptr ? switchComponent->Id() : std::string();
    // Raised last, so observers find the targets and the switch already toggled.
    ObjectEvents::OnSwitched.Invoke(switchId, targetId);
}

engine::Routine SwitchableObject::StartPause() {
    paused = true;
    co_await engine::Seconds{waitForPause};
    paused = false;
}

engine::Routine SwitchableObject::StartWaitForTimer() {
    if (timerController != nullptr) {
        timerController->StartTimer(waitForTimer);
    }
    co_await engine::Seconds{waitForTimer};
    if (timerController != nullptr) {
        timerController->StopTimer();
    }
    TriggerSwitch();
}
