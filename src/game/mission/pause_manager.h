#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/scene_event.h"

/// The pause menu: while its object is active game time stands still; it shows the buttons
/// that fit the kind of mission (ordinary, training or an editor test run).
class PauseManager : public engine::Component {
public:
    /// Child index of the restart button.
    static constexpr int RESTART_BUTTON = 1;
    /// Child index of the abort button.
    static constexpr int ABORT_BUTTON = 2;
    /// Child index of the skip-training button.
    static constexpr int SKIP_TRAINING_BUTTON = 3;
    /// Child index of the quit button.
    static constexpr int QUIT_BUTTON = 4;
    /// Child index of the back-to-editor button.
    static constexpr int EDITOR_BUTTON = 5;

    /// True while the mission is paused.
    static bool GamePaused;

    /// Scene setting: the parent of the menu's buttons (addressed by child index).
    engine::GameObject* buttonsWrapper = nullptr;
    /// Scene setting: raised when the game pauses.
    engine::SceneEvent<> OnPause;
    /// Scene setting: raised when the game resumes.
    engine::SceneEvent<> OnResume;

    /// Shows the buttons that fit the mission.
    void Awake() override;
    /// Stops game time.
    void OnEnable() override;
    /// Lets game time run again.
    void OnDisable() override;

    /// Shows the buttons for an editor run, or for an ordinary or training mission.
    void EnableButtons();
    /// The pause button: pauses or resumes.
    void TogglePause();

private:
    void ShowChild(int index, bool shown);
};
