/*
 * Ends the training after the first landing by filling the two hooks that
 * GameManager::CheckMissionCompletion calls. The finished state is written to the preferences and
 * the player's record before the save, and the main screen opens from the save's callback.
 */
#include "game/mission/first_flight_training.h"

#include "engine/core/object.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_change.h"
#include "game/core/utils.h"
#include "game/mission/game_manager.h"
#include "game/mission/mission_events.h"

void FirstFlightTraining::Start() {
    if (manager == nullptr || GameManager::FromEditor || Utils::IsTrainingCompleted()) {
        return;  // an ordinary mission or an editor test flight
    }
    // The controller asks this after at least one landing, so there is nothing left to test.
    manager->currentTrainingCompleted = [] { return true; };
    manager->completeCurrentTraining = [this] { CompleteAllTrainings(); };
}

void FirstFlightTraining::CompleteAllTrainings() {
    if (completing) {
        return;
    }
    completing = true;
    MissionEvents::OnTrainingCompleted.Invoke();
    PlayerPrefsManager::SetTrainingsCompleted(Utils::GetTrainingsTotal());
    AuthManager::CurrentUser.currentMissionId = "";
    // The save may finish after the scene is gone; the handle then stops a second scene change.
    engine::Handle<FirstFlightTraining> self(this);
    Utils::SaveUserData(AuthManager::CurrentUserId, [self] {
        if (self) {
            SceneChange::LoadScene(Const::Scene::Main);
        }
    });
}
