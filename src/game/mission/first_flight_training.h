#pragma once

#include "engine/core/component.h"

class GameManager;

/// The training of this build: the series of training missions is not part of the game yet,
/// so a new player's first missions are the whole training. A training mission ends by the
/// mission controller's rule (without a landing it is simply played again); once a ship has
/// landed the training is over: every training counts as done, the player's current mission is
/// cleared and saved, and the main screen opens. From then on the player's missions are
/// ordinary ones, with the ready card and rewards.
class FirstFlightTraining : public engine::Component {
public:
    /// Scene setting: the mission controller whose training hooks this fills.
    GameManager* manager = nullptr;

    /// Fills the controller's training hooks when the mission is a training one.
    void Start() override;
    /// Counts every training as done, saves the player and opens the main screen.
    void CompleteAllTrainings();

private:
    bool completing = false;
};
