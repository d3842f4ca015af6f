#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/mission/levels_manager.h"

/// The hub between missions, in its first form: the player's name, money, medals and lives,
/// kept up to date with the held record, and a play button that loads the next mission: the
/// training for a new player, then the player's current mission or a random published one.
class MainScreen : public engine::Component {
public:
    /// Scene setting: the player's name.
    engine::Handle<engine::Text> nameLabel;
    /// Scene setting: the money.
    engine::Handle<engine::Text> moneyLabel;
    /// Scene setting: the medals.
    engine::Handle<engine::Text> medalsLabel;
    /// Scene setting: the lives, as "3/5".
    engine::Handle<engine::Text> livesLabel;
    /// Scene setting: the play button.
    engine::Handle<engine::Button> playButton;
    /// Scene setting: where a problem with the mission is told.
    engine::Handle<engine::Text> messageLabel;
    /// Scene setting: picks and loads the mission.
    engine::Handle<LevelsManager> levelsManager;

    void Start() override;
    void OnDestroy() override;
    /// Shows the held record's values.
    void Update() override;
    /// Loads the next mission (it opens once the record is saved).
    void Play();

private:
    void ShowMessage(const std::string& text);

    engine::ListenerId playListener = 0;
    bool loading = false;
};
