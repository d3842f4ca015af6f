/*
 * Ties the pause state to whether the menu's object is active: enabling it freezes game time,
 * disabling it lets time run. TogglePause flips the flag and switches the object to match, leaving
 * the events to OnEnable and OnDisable. Awake picks the buttons.
 */
#include "game/mission/pause_manager.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/utils.h"
#include "game/mission/game_manager.h"

bool PauseManager::GamePaused = false;

void PauseManager::Awake() {
    EnableButtons();
}

void PauseManager::OnEnable() {
    GamePaused = true;
    engine::Time::SetTimeScale(0.0f);
    OnPause.Invoke();
}

void PauseManager::OnDisable() {
    GamePaused = false;
    // Resuming sets the scale to 1, whatever it was before the pause.
    engine::Time::SetTimeScale(1.0f);
    OnResume.Invoke();
}

void PauseManager::ShowChild(int index, bool shown) {
    if (buttonsWrapper == nullptr) {
        return;
    }
    if (engine::Transform* child = buttonsWrapper->GetTransform().GetChild(index)) {
        child->GetGameObject().SetActive(shown);
    }
}

void PauseManager::EnableButtons() {
    if (GameManager::FromEditor) {
        ShowChild(RESTART_BUTTON, false);
        ShowChild(ABORT_BUTTON, false);
        ShowChild(SKIP_TRAINING_BUTTON, false);
        ShowChild(QUIT_BUTTON, false);
        ShowChild(EDITOR_BUTTON, true);
        return;
    }
    // Abort and skip-training exclude each other: while training is unfinished, child 2 is hidden
    // and child 3 shown.
    const bool trained = Utils::IsTrainingCompleted();
    ShowChild(RESTART_BUTTON, true);
    ShowChild(ABORT_BUTTON, trained);
    ShowChild(SKIP_TRAINING_BUTTON, !trained);
    ShowChild(QUIT_BUTTON, true);
    ShowChild(EDITOR_BUTTON, false);
}

void PauseManager::TogglePause() {
    GamePaused = !GamePaused;
    engine::Time::SetTimeScale(GamePaused ? 0.0f : 1.0f);
    GetGameObject().SetActive(GamePaused);
}
