/*
 * Keeps the labels of the main screen in step with the current user's record and starts the next
 * mission on request. Update compares the texts each frame, so no other code has to announce a
 * change of the record. Play hands the choice of mission to LevelsManager and blocks further
 * presses through `loading` until a failure is reported or the no-mission panel is showing.
 */
#include "game/scenes/main/main_screen.h"

#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/utils.h"
#include "game/presentation/localization.h"
#include "services/docdb/document_store.h"

namespace {

// Sets the text only when it differs, since this runs for every label in each frame. A label that
// is unset or destroyed is skipped.
void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
    engine::Text* target = label.Get();
    if (target != nullptr && target->GetText() != text) {
        target->SetText(text);
    }
}

}  // namespace

void MainScreen::Start() {
    if (engine::Button* button = playButton.Get()) {
        playListener = button->OnClick.AddListener([this] { Play(); });
    }
    // Fills the labels at once, so they do not show their scene text until the first update.
    Update();
}

void MainScreen::OnDestroy() {
    if (engine::Button* button = playButton.Get()) {
        // The listener captures `this`, so it must be gone before the component is.
        button->OnClick.RemoveListener(playListener);
    }
    playListener = 0;
}

void MainScreen::Update() {
    const Quorvell::Data::UserData& user = AuthManager::CurrentUser;
    Show(nameLabel,
         user.name.empty() ? Localization::Find("login_anonymous").value_or("Guest") : user.name);
    Show(moneyLabel, std::to_string(user.moneyTotal));
    Show(medalsLabel, std::to_string(user.medalsTotal));
    Show(livesLabel,
         std::to_string(user.lives) + "/" + std::to_string(DataManager::GameData.main.livesMax));
}

void MainScreen::Play() {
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
    loading = true;
    ShowMessage("");
    if (noMission != nullptr) {
        noMission->SetActive(false);
    }
    // The failure may arrive after this screen is destroyed; the handle then yields null and the
    // callback does nothing. It is set before the load starts, so that an immediate failure is
    // reported too.
    engine::Handle<MainScreen> self(this);
    levels->onFailed = [self](const services::ServiceError& error) {
        if (MainScreen* screen = self.Get()) {
            screen->loading = false;
            screen->ShowMessage(error.Message());
        }
    };
    levels->LoadMissionOrTraining();
}

void MainScreen::ShowMessage(const std::string& text) {
    if (engine::Text* label = messageLabel.Get()) {
        label->SetText(text);
        label->GetGameObject().SetActive(!text.empty());
    }
}
