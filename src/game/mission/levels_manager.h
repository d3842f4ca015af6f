#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/utils.h"
#include "services/docdb/document_reference.h"

/// Decides which level the player plays next and gets it loaded: the next training level while
/// the training is not finished, else the level of the player's `currentMissionId` (the last one
/// loaded, until it is cleared), else a published level drawn at random. It sits in the main
/// scene (the play button) and in the mission scene (the next-mission button), and owns the
/// reference to the stored level being played, on which the mission's result is counted.
class LevelsManager : public engine::Component {
public:
    /// Event name of the analytics event logged when no mission could be drawn.
    static constexpr const char* EVENT_MAX_ATTEMPTS = "max_level_load_attempts";

    /// The "levels" document of the mission being played; not set for trainings.
    static std::optional<services::DocumentReference> CurrentLevelRef;

    /// Scene setting: shown when no mission could be drawn (none: back to the main screen).
    engine::GameObject* panelMaxAttempts = nullptr;
    /// Scene setting: told of a store failure while a level is looked up or loaded.
    Utils::FailureAction onFailed;
    /// The highest level number drawn: the count of published levels, 0 until it arrives.
    int lastLevelIndex = 0;
    /// Random draws made by this component so far.
    int loadingAttempts = 0;

    /// Asks for the count of published levels.
    void Awake() override;

    /// The play button: the next training, the player's current mission, or a random one.
    void LoadMissionOrTraining();
    /// Draws a published level and loads it; a number without a level is drawn again while
    /// the attempts last.
    void LoadRandomLevel();
    /// An action that calls LoadRandomLevel while this component lives (for callbacks and the
    /// next-mission button).
    Utils::Action LoadRandomLevelAction();
    /// No mission could be drawn: logs it, then shows the panel or goes back to the main screen.
    void MaxLoadAttempts();
    /// Loads the training level after the trainings completed so far.
    void LoadNextTraining();
    /// Makes level `index` the current level and loads it; `onNonExistent` runs when there is
    /// no such level.
    void LoadLevelByIndex(int index, Utils::Action onNonExistent = {});
    /// The same with the level number typed as text.
    void LoadLevelByIndex(const std::string& index);

private:
    Utils::FailureAction Failed();
    void Load(const std::string& id, Utils::Action onNonExistent);
};
