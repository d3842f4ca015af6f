/*
 * Runs the main screen: it shows entries by progress, starts the next mission and signs the player
 * out. CheckActivations can be called again whenever progress changes. Play hands over to the
 * LevelsManager and keeps `loading` set against repeated presses, while Logout either asks a guest
 * first or goes on to SignOut.
 */
#include "game/menus/main_screen_manager.h"

#include "game/auth/auth_manager.h"
#include "game/core/scene_change.h"
#include "game/core/utils.h"
#include "services/auth/auth_service.h"
#include "services/docdb/document_store.h"

void MainScreenManager::Awake() {
    if (engine::GameObject* box = missionInfobox.Get()) {
        missionText = box->GetComponentInChildren<engine::Text>(true);
    }
}

void MainScreenManager::Start() {
    CheckActivations();
}

void MainScreenManager::CheckActivations() {
    const bool trained = Utils::IsTrainingCompleted();
    // `editorAvailable` overrides progress: a player with three completed missions still sees no
    // editor entry while it is false. When it is true, one completed mission or the training is
    // enough.
    const bool editorOpen =
        editorAvailable && (AuthManager::CurrentUser.missionsCompleted > 0 || trained);
    for (const auto& entry : {buttonEditor, buttonOwnLevels}) {
        if (engine::GameObject* button = entry.Get()) {
            button->SetActive(editorOpen);
        }
    }
    if (engine::GameObject* box = missionInfobox.Get()) {
        box->SetActive(trained);
    }
}

void MainScreenManager::Logout() {
    services::AuthService* auth = services::AuthService::DefaultInstance();
    if (auth == nullptr || !auth->CurrentUser()) {
        return;
    }
    engine::GameObject* question = panelGuestLogout.Get();
    // The question needs its panel: with none set, a guest is signed out directly, like any other
    // player.
    if (auth->CurrentUser()->isAnonymous && question != nullptr) {
        question->SetActive(true);
        return;
    }
    SignOut();
}

void MainScreenManager::SignOut() {
    services::AuthService* auth = services::AuthService::DefaultInstance();
    if (auth == nullptr || !auth->CurrentUser()) {
        return;
    }
    if (engine::GameObject* question = panelGuestLogout.Get()) {
        question->SetActive(false);
    }
    // The scene changes in the callback, so the start scene opens after the service has answered.
    auth->SignOut(
        [](const services::ServiceResult&) { SceneChange::LoadScene(Const::Scene::Start); });
}

void MainScreenManager::Play() {
    LevelsManager* levels = levelsManager.Get();
    if (levels == nullptr) {
        return;
    }
    engine::GameObject* noMission = levels->panelMaxAttempts;
    // A press while the mission is on its way does nothing, unless every draw came up empty.
    if (loading && !(noMission != nullptr && noMission->ActiveSelf())) {
        return;
    }
    if (services::DocumentStore::DefaultInstance() == nullptr) {
        ShowMessage("No mission store is running; start the game again.");
        return;
    }
    // Only onFailed clears this. When the search ends with the noMission panel, the flag stays
    // true, and the guard above lets the next press through because that panel is showing.
    loading = true;
    ShowMessage("");
    if (noMission != nullptr) {
        // Hidden before loading starts, since a panel left visible would let further presses past
        // the guard.
        noMission->SetActive(false);
    }
    engine::Handle<MainScreenManager> self(this);
    // Set before the load starts, so that a failure reported during the call itself is caught too.
    levels->onFailed = [self](const services::ServiceError& error) {
        if (MainScreenManager* screen = self.Get()) {
            screen->loading = false;
            screen->ShowMessage(error.Message());
        }
    };
    levels->LoadMissionOrTraining();
}

void MainScreenManager::ShowMessage(const std::string& text) {
    if (engine::Text* label = messageLabel.Get()) {
        label->SetText(text);
        // An empty text hides the label, which is how Play removes an earlier message.
        label->GetGameObject().SetActive(!text.empty());
    }
}
