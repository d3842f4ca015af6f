/*
 * Leads the player through the current training in a mission scene. Start reads the stored
 * progress and removes the component when no training applies. Otherwise StartTraining loads the
 * flows into the message box, attaches rules to flow ends and game events, and activates the box.
 * The rules open interface elements, start the next flow or mark the training as completed, and
 * the GameManager reaches that state through two callbacks. CompleteCurrentTraining stores the
 * progress and loads the next level or, after the last training, the main scene.
 */
#include "game/progress/training_manager.h"

#include <utility>

#include "engine/core/debug.h"
#include "game/auth/auth_manager.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_change.h"
#include "game/core/utils.h"
#include "game/mission/game_manager.h"
#include "game/mission/levels_manager.h"
#include "game/mission/spaceship.h"
#include "game/progress/message_box.h"
#include "game/progress/progress_events.h"

namespace {

// Flows the first training's rules address.
constexpr int FIRST_TRAINING_FLOWS = 4;

// Listens to `event` while `owner` lives; the handle ends the listening (and does nothing
// once the event's holder is gone).
template <class... Args, class Handler>
engine::Subscription Listen(engine::Event<Args...>& event, TrainingManager* owner,
                            Handler handler) {
    // A handle rather than the raw pointer is captured, so an event raised after the owner is gone
    // finds null.
    engine::Handle<TrainingManager> self(owner);
    return event.Subscribe([self, handler = std::move(handler)](Args... args) {
        if (TrainingManager* alive = self.Get()) {
            handler(*alive, args...);
        }
    });
}

}  // namespace

// The number counts from 0, as currentTraining does: 1 is the second training and gives missile
// and cannon. An empty list means the training has no equipping step.
std::vector<Const::Bonus> TrainingManager::BonusesOfTraining(int training) {
    using Bonus = Const::Bonus;
    switch (training) {
        case 1:
            return {Bonus::missile, Bonus::cannon};
        case 2:
            return {Bonus::turbo, Bonus::barrier};
        case 3:
            return {Bonus::invisibility};
        case 5:
            return {Bonus::fuel};
        default:
            return {};
    }
}

void TrainingManager::Start() {
    // The count of completed trainings doubles as the index of the next one: with 2 completed,
    // entry 2 of the training messages is played, which is the third.
    currentTraining = PlayerPrefsManager::TrainingsCompleted();
    trainingsTotal = Utils::GetTrainingsTotal();
    if (currentTraining >= trainingsTotal || GameManager::FromEditor) {
        engine::GameObject::Destroy(this);  // an ordinary mission or an editor test flight
        return;
    }
    StartTraining();
}

void TrainingManager::StartTraining() {
    MessageBox* box = messageBox.Get();
    if (box == nullptr) {
        engine::Debug::LogError(
            "The training has no message box to talk through; add one to the mission scene.");
        return;
    }
    // Tells OnDestroy that there are box events and manager callbacks to clear; the earlier exits
    // leave it false.
    running = true;
    if (GameManager* manager = gameManager.Get()) {
        engine::Handle<TrainingManager> self(this);
        manager->currentTrainingCompleted = [self] {
            return self && self->CurrentTrainingCompleted();
        };
        manager->completeCurrentTraining = [self] {
            if (TrainingManager* training = self.Get()) {
                training->CompleteCurrentTraining();
            }
        };
    }
    if (containerButtonEquipBonus != nullptr) {
        containerButtonEquipBonus->SetActive(true);
    }
    if (EquipBonusesPanel* panel = equipBonusesPanel.Get()) {
        panel->EnableCloseButton(false);
    }
    const auto& trainings = DataManager::GameData.mission.trainingMessages;
    // The order matters from here on. The rules attach to the completion events of the loaded
    // flows, and activating the box shows the first flow, so loading comes first, hooking second
    // and activation last.
    Utils::FlowDataToMessages(trainings[static_cast<size_t>(currentTraining)], *box);
    HookFlowRules();
    box->GetGameObject().SetActive(true);
}

// Attaches a rule to the end of a flow, counted from 0, while the logged numbers count from 1. A
// missing flow is logged and its rule dropped, and the training continues without it.
void TrainingManager::OnFlowEnd(int flow, std::function<void()> rule) {
    MessageBox* box = messageBox.Get();
    if (box == nullptr || flow < 0 || flow >= static_cast<int>(box->OnFlowCompleted.size())) {
        engine::Debug::LogError("Training " + std::to_string(currentTraining + 1) +
                                " has no flow " + std::to_string(flow + 1) +
                                " for its rules; the configuration's trainingMessages needs it.");
        return;
    }
    const std::shared_ptr<engine::Event<>> event = box->OnFlowCompleted[static_cast<size_t>(flow)];
    engine::Handle<TrainingManager> self(this);
    detach.push_back(event->Subscribe([self, rule = std::move(rule)] {
        // The rules capture a raw this, so they may only run while the component is alive.
        if (self) {
            rule();
        }
    }));
}

void TrainingManager::HookFlowRules() {
    MessageBox* box = messageBox.Get();
    if (currentTraining == 0) {
        if (static_cast<int>(box->flows.size()) < FIRST_TRAINING_FLOWS) {
            engine::Debug::LogError("The first training needs " +
                                    std::to_string(FIRST_TRAINING_FLOWS) +
                                    " message flows in trainingMessages; it has " +
                                    std::to_string(box->flows.size()) + ".");
        }
        // The end of flow 0 opens the popup, a landing starts the next flow, the end of flow 2
        // starts flow 3, and the end of flow 3 checks the ship's lives.
        OnFlowEnd(0, [this] { EnablePopupContinueTraining(); });
        if (Spaceship* ship = spaceship.Get()) {
            // Kept apart from detach, because it is dropped on its own after the first landing.
            stopLanding = Listen(ship->OnTargetReached, this,
                                 [](TrainingManager& training) { training.LandFirstSpaceship(); });
        }
        OnFlowEnd(2, [this] { NextFlow(); });
        OnFlowEnd(3, [this] { CheckRemainingLives(); });
    } else {
        bonusToShow = BonusesOfTraining(currentTraining);
        // The equipping step is a chain: the end of flow 0 shows the equip button, enough added
        // bonuses unlock the panel's close button, and closing the panel starts the next flow.
        if (!bonusToShow.empty()) {
            if (EquipBonusesPanel* panel = equipBonusesPanel.Get()) {
                panel->limitShownBonuses.insert(panel->limitShownBonuses.end(), bonusToShow.begin(),
                                                bonusToShow.end());
            }
            OnFlowEnd(0, [this] { EnableButtonEquipBonus(); });
            if (BonusConsumer* consumer = bonusConsumer.Get()) {
                detach.push_back(
                    Listen(consumer->OnBonusAdded, this, [](TrainingManager& training, int count) {
                        training.CheckEquippedBonuses(count);
                    }));
            }
            if (EquipBonusesPanel* panel = equipBonusesPanel.Get()) {
                detach.push_back(Listen(panel->OnCloseShopPanel, this,
                                        [](TrainingManager& training) { training.NextFlow(); }));
            }
        }
    }
    const int last = static_cast<int>(box->flows.size()) - 1;
    if (last >= 0) {
        // This can share a flow with another rule. In a first training of four flows the last
        // index is 3, so flow 3 carries both this rule and CheckRemainingLives.
        OnFlowEnd(last, [this] { currentTrainingCompleted = true; });
    }
}

void TrainingManager::OnDestroy() {
    stopLanding.Reset();
    detach.clear();
    // A component that never started a training leaves the box and the manager untouched.
    if (MessageBox* box = messageBox.Get(); box != nullptr && running) {
        for (const auto& event : box->OnFlowCompleted) {
            event->Clear();
        }
    }
    if (GameManager* manager = gameManager.Get(); manager != nullptr && running) {
        manager->currentTrainingCompleted = nullptr;
        manager->completeCurrentTraining = nullptr;
    }
}

void TrainingManager::NextFlow() {
    StartRoutine(StartNextFlow(nextFlowDelay));
}

void TrainingManager::NextFlowImmediate() {
    StartRoutine(StartNextFlow(0.0f));
}

engine::Routine TrainingManager::StartNextFlow(float delay) {
    if (delay > 0.0f) {
        co_await engine::Seconds{delay};
    }
    // A box still showing (or hiding) a flow shows the next one once it is done.
    while (messageBox && messageBox->GetGameObject().ActiveSelf()) {
        co_await engine::NextFrame{};
    }
    // The handle is read again because the box may have been destroyed during the waits.
    if (MessageBox* box = messageBox.Get()) {
        box->GetGameObject().SetActive(true);
    }
}

void TrainingManager::EnablePopupContinueTraining() {
    if (popupContinueTraining != nullptr) {
        popupContinueTraining->SetActive(true);
    }
}

void TrainingManager::EnableButtonEquipBonus() {
    // The flow that ends here asks the player to open the equip panel: its button shows.
    if (containerButtonEquipBonus != nullptr) {
        containerButtonEquipBonus->SetActive(true);
    }
}

void TrainingManager::LandFirstSpaceship() {
    // Only the first landing moves the flows on.
    stopLanding.Reset();
    NextFlow();
}

void TrainingManager::CheckEquippedBonuses(int count) {
    // With missile and cannon to equip, a count of 1 keeps the panel locked and a count of 2
    // unlocks it.
    if (count >= static_cast<int>(bonusToShow.size())) {
        if (EquipBonusesPanel* panel = equipBonusesPanel.Get()) {
            panel->EnableCloseButton(true);
        }
    }
}

void TrainingManager::CheckRemainingLives() {
    Spaceship* ship = spaceship.Get();
    // A ship without lives ends the training at once instead of talking on.
    if (ship != nullptr && ship->Lives <= 0) {
        CompleteCurrentTraining();
    } else if (MessageBox* box = messageBox.Get(); box != nullptr && box->HasOtherFlows()) {
        NextFlow();
    } else {
        currentTrainingCompleted = true;
    }
}

void TrainingManager::CompleteCurrentTraining() {
    if (completing) {
        return;  // the mission's end and the last flow may both report it
    }
    // Set before the event and the level load, so a call made from within either of them returns
    // early.
    completing = true;
    // The stored count is read afresh and raised by one: 2 stored gives 3, which is also the
    // number the event reports.
    const int completed = PlayerPrefsManager::TrainingsCompleted() + 1;
    PlayerPrefsManager::SetTrainingsCompleted(completed);
    ProgressEvents::OnTrainingCompleted.Invoke(completed);
    if (completed >= trainingsTotal) {
        CompleteAllTrainings();
    } else {
        LoadNextTrainingLevel();
    }
}

void TrainingManager::LoadNextTrainingLevel() {
    if (LevelsManager* levels = levelsManager.Get()) {
        levels->LoadNextTraining();
        return;
    }
    engine::Debug::LogError(
        "The training has no mission selection to load the next training level with; add a "
        "LevelsManager to the mission scene.");
}

void TrainingManager::CompleteAllTrainings() {
    // Start treats a count that reaches the total as finished, so later missions run without a
    // training.
    PlayerPrefsManager::SetTrainingsCompleted(trainingsTotal);
    AuthManager::CurrentUser.currentMissionId = "";
    engine::Handle<TrainingManager> self(this);
    // The main scene loads only from the save's callback, and only if this component still exists
    // by then.
    Utils::SaveUserData(AuthManager::CurrentUserId, [self] {
        if (self) {
            SceneChange::LoadScene(Const::Scene::Main);
        }
    });
}
