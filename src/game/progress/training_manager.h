#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"
#include "game/core/const.h"

class BonusConsumer;
class EquipBonusesPanel;
class GameManager;
class LevelsManager;
class MessageBox;
class Spaceship;

/// The guided training of a new player, in the mission scene. While the training series is
/// under way it feeds the current training's message flows into the message box, moves from
/// flow to flow on the training's own triggers (a landing, the equip panel closed, the end of
/// a flow), offers in the equip panel only the bonuses this training introduces (free, as
/// every bonus is during the training), and when the mission controller reports the end of
/// the mission counts the training as completed and loads the next one, or ends the series
/// and returns to the main screen. Once the series is completed, and in test flights from the
/// editor, it removes itself and the mission is an ordinary one.
class TrainingManager : public engine::Component {
public:
    /// Scene setting: the box that shows the flows.
    engine::Handle<MessageBox> messageBox;
    /// Scene setting: the container of the equip-bonus button.
    engine::GameObject* containerButtonEquipBonus = nullptr;
    /// Scene setting: the popup shown after the first flow of the first training.
    engine::GameObject* popupContinueTraining = nullptr;
    /// Scene setting: the panel where bonuses are equipped.
    engine::Handle<EquipBonusesPanel> equipBonusesPanel;
    /// Scene setting: the ship.
    engine::Handle<Spaceship> spaceship;
    /// Scene setting: the ship's bonus consumer.
    engine::Handle<BonusConsumer> bonusConsumer;
    /// Scene setting: the mission controller whose training hooks this fills.
    engine::Handle<GameManager> gameManager;
    /// Scene setting: the mission selection whose rule loads the next training level.
    engine::Handle<LevelsManager> levelsManager;
    /// Scene setting: seconds between a trigger and the next flow (game time).
    float nextFlowDelay = 1.0f;

    /// Number of trainings.
    int trainingsTotal = 0;
    /// Index of this training (the trainings completed when the scene was made).
    int currentTraining = 0;
    /// The bonuses this training introduces.
    std::vector<Const::Bonus> bonusToShow;

    /// The bonuses introduced by the training of index `training`, in order.
    static std::vector<Const::Bonus> BonusesOfTraining(int training);

    /// Starts the training, or removes itself when there is none to play.
    void Start() override;
    /// Lets go of every flow handler and of the controller's hooks.
    void OnDestroy() override;

    /// True once the training's last flow has been shown.
    bool CurrentTrainingCompleted() const { return currentTrainingCompleted; }
    /// Shows the next flow after `nextFlowDelay` seconds.
    void NextFlow();
    /// Shows the next flow now (once the box has hidden the one it shows).
    void NextFlowImmediate();
    /// Shows the popup that leads into the rest of the first training.
    void EnablePopupContinueTraining();
    /// Shows the equip-bonus button.
    void EnableButtonEquipBonus();
    /// The first landing of the first training: stops listening to landings, next flow.
    void LandFirstSpaceship();
    /// Shows the equip panel's close button once `count` bonuses (at least the ones this
    /// training introduces) are equipped.
    void CheckEquippedBonuses(int count);
    /// With no ship left the training is completed; else the next flow, or with none left
    /// the training's goal is met.
    void CheckRemainingLives();
    /// Counts this training as completed and loads the next one, or ends the series.
    void CompleteCurrentTraining();
    /// Loads the training level after the trainings completed (a missing one is skipped as the
    /// mission selection skips it).
    void LoadNextTrainingLevel();
    /// Every training completed: the player's current mission is cleared and saved, then the
    /// main screen opens.
    void CompleteAllTrainings();

private:
    void StartTraining();
    void HookFlowRules();
    void OnFlowEnd(int flow, std::function<void()> rule);
    engine::Routine StartNextFlow(float delay);

    bool currentTrainingCompleted = false;
    bool completing = false;
    bool running = false;
    std::vector<engine::Subscription> detach;
    engine::Subscription stopLanding;
};
