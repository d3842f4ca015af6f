/*
 * Runs a bonus for a limited time and counts the running ones across all instances. Enable and
 * Disable both go through SetRunning, which keeps the flag, the shared count and the start and end
 * events in step.
 */
#include "game/bonuses/timed_bonus.h"

#include "game/bonuses/bonus_events.h"
#include "game/core/data_manager.h"
#include "game/data/config_lookup.h"
#include "game/mission/game_entity.h"
#include "game/objects/timer_controller.h"

int TimedBonus::runningCount = 0;

void TimedBonus::Awake() {
    entity = GetComponent<GameEntity>();
    InitializeData();
}

void TimedBonus::OnEnable() {
    Disable();
}

void TimedBonus::OnDestroy() {
    SetRunning(false);
}

void TimedBonus::InitializeData() {
    if (!DataManager::HasGameData()) {
        return;
    }
    // Without a matching entry the duration keeps the scene's value.
    if (const auto* entry = Quorvell::Data::ConfigLookup::FindBonusSettings(
            DataManager::GameData.mission.bonusSettings, ID)) {
        duration = entry->duration;
    }
}

void TimedBonus::SetRunning(bool value) {
    // Repeated calls must stop here: a second Disable would otherwise lower the shared count again
    // and raise another end event.
    if (enabled == value) {
        return;
    }
    enabled = value;
    // The count changes before the event, so a listener that asks BonusEnabled sees the new state.
    runningCount += value ? 1 : -1;
    if (value) {
        BonusEvents::OnTimedBonusStart.Invoke(ID);
    } else {
        BonusEvents::OnTimedBonusEnd.Invoke(ID);
    }
}

void TimedBonus::Enable() {
    SetRunning(true);
    if (timerController != nullptr) {
        timerController->StartTimer(duration);
    }
}

void TimedBonus::Disable() {
    SetRunning(false);
    if (timerController != nullptr) {
        timerController->StopTimer();
    }
    StopAllRoutines();
}
