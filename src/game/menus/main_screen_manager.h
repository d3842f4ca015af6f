#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/mission/levels_manager.h"

/// The hub between missions: shows the entries the player's progress has opened (the editor
/// after the first completed mission or the training, the box about the next mission once the
/// training is over), starts the next mission, and signs the player out (a guest is asked
/// first: a guest's progress cannot be recovered once signed out).
class MainScreenManager : public engine::Component {
public:
    /// Scene setting: the box about the next mission.
    engine::Handle<engine::GameObject> missionInfobox;
    /// Scene setting: the entry to the level editor (hidden while the game has no editor).
    engine::Handle<engine::GameObject> buttonEditor;
    /// Scene setting: the entry to the player's levels; follows the editor entry's rule.
    engine::Handle<engine::GameObject> buttonOwnLevels;
    /// The first text inside `missionInfobox`, taken at creation.
    engine::Handle<engine::Text> missionText;
    /// Scene setting: picks and loads the next mission.
    engine::Handle<LevelsManager> levelsManager;
    /// Scene setting: where a problem with the mission is told.
    engine::Handle<engine::Text> messageLabel;
    /// Scene setting: the question asked before a guest signs out.
    engine::Handle<engine::GameObject> panelGuestLogout;
    /// Scene setting: true once the game has a level editor (its entries can be shown).
    bool editorAvailable = false;

    /// Shows the editor entries when the player has completed a mission or the training, and
    /// the mission box exactly when the training is completed.
    void CheckActivations();
    /// Signs the player out and opens the start scene; a guest is asked first. Nothing happens
    /// with nobody signed in.
    void Logout();
    /// Signs out at once (the guest's question answered yes) and opens the start scene.
    void SignOut();
    /// Loads the next mission (it opens once the record is saved).
    void Play();

    void Awake() override;
    void Start() override;

private:
    void ShowMessage(const std::string& text);
    bool loading = false;
};
