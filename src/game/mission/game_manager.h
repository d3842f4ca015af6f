#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/core/mission_selection.h"
#include "game/data/level_data.h"
#include "game/objects/level_object_registry.h"

class LevelObject;
class ScriptableObjectsMap;
class Spaceship;

/// Runs one mission from start to end: builds the level from the stored document through the
/// object pool, configures the ship, counts the landings, decides the outcome when the fleet
/// is used up (rewards, the level's win or fail count, the player's record) and offers the
/// buttons' operations.
class GameManager : public engine::Component, public LevelObjectRegistry {
public:
    /// The level to play next (held in core, where the scene change and the level loading
    /// below the mission set it).
    static inline Quorvell::Data::LevelData& LevelData = MissionSelection::LevelData;
    /// True when the mission scene was entered from the editor (held in core).
    static inline bool& FromEditor = MissionSelection::FromEditor;
    /// The running mission's controller, or null outside a mission.
    static GameManager* SharedInstance;
    /// The running mission's controller for a component that needs one: null outside a
    /// mission, which is logged once as a fault (the caller refuses what it was doing).
    static GameManager* Running();
    /// Raised once every level object of the mission has registered.
    static engine::Event<> OnLevelObjectsLoaded;

    /// Scene setting: the object-type map.
    const ScriptableObjectsMap* objectsMap = nullptr;
    /// Scene setting: the container of the in-mission equip-bonus button, or null.
    engine::GameObject* containerButtonEquipBonus = nullptr;
    /// Scene setting: the screen shown when the level is ready, or null.
    engine::GameObject* panelStartScreen = nullptr;
    /// Scene setting: the completed screen (holds a RewardsPanel).
    engine::GameObject* panelMissionCompleted = nullptr;
    /// Scene setting: the failed screen (has a CanvasGroup).
    engine::GameObject* panelMissionFailed = nullptr;
    /// Scene setting: seconds between the next-mission button and loading the next mission.
    float nextMissionDelay = 0.5f;
    /// Scene setting: picks and loads the next mission (empty: back to the main screen).
    std::function<void()> loadRandomLevel;
    /// Scene setting: tells whether the scene's training has met its current training's goal
    /// (empty: never).
    std::function<bool()> currentTrainingCompleted;
    /// Scene setting: completes the scene's current training and moves on.
    std::function<void()> completeCurrentTraining;
    /// Scene setting: seconds the failed screen takes to fade in after it shows transparent.
    float failedScreenFadeTime = 0.4f;

    /// Landings so far in this mission; raised by the ship.
    int landings = 0;
    /// Money earned by the completed mission.
    int gainMoney = 0;
    /// Medals earned by the completed mission.
    int gainMedals = 0;

    /// The ship count of a mission (0 without configuration).
    static int LandingsMax();
    /// Landings so far.
    int Landings() const { return landings; }
    /// Number of objects of the level document that were placed (records of an unknown type,
    /// or left without a pooled copy, are not counted).
    int TotalLevelObjects() const { return totalLevelObjects; }
    /// The ship of the scene, or null.
    Spaceship* GetSpaceship() const { return spaceship; }
    /// True while the delayed loading of the next mission is under way.
    bool LoadingNextLevel() const { return loadingNextLevel; }
    /// True from the moment the outcome is decided until its result is counted and saved,
    /// when the completed or failed screen appears.
    bool SavingResult() const { return savingResult; }

    /// Builds the level and configures the ship.
    void Awake() override;
    /// Shows or hides the equip-bonus container.
    void Start() override;
    /// Forgets the shared reference when it is this controller.
    void OnDestroy() override;

    /// Hands the ship its configured settings.
    void InitializeSpaceship();
    /// Registers a level object; the last one raises OnLevelObjectsLoaded.
    void AddLevelObject(LevelObject* levelObject) override;
    /// The registered level objects, in registration order.
    const std::vector<LevelObject*>& GetLevelObjects() const override { return levelObjects; }
    /// Shows the equip-bonus container in editor runs of non-administrators and in training.
    void EnableContainerButtonEquipBonus();
    /// Decides the outcome once the fleet is used up.
    void CheckMissionCompletion();
    /// The reward factor from the level's wins and fails as loaded.
    float CalculateRewardMultiplier() const;
    /// The money paid for `money` at `multiplier`: single precision, halves to even.
    static int ScaledMoney(float multiplier, int money);
    /// The reward factor for a level won `winnings` and failed `fails` times: ten times the
    /// fail ratio, or 1 for a level never failed.
    static float RewardMultiplier(int winnings, int fails);
    /// True when a level is held in LevelData (it differs from an empty record).
    static bool HasLevelData() { return MissionSelection::HasLevelData(); }
    /// Loads the mission scene again.
    void RestartMission();
    /// Pays `price` lives and aborts; without enough lives nothing happens.
    void TryToAbortMission(int price);
    /// Counts a fail, clears the current mission, saves the player and quits.
    void AbortMission();
    /// Loads the main scene.
    void QuitLevel();
    /// Loads the editor scene.
    void GoToEditor();
    /// The next-mission button: loads a random mission after the delay, or at once when
    /// pressed again.
    void LoadNextLevel();
    /// Shows the completed screen with the reward.
    void ShowMissionCompletedScreen();
    /// Shows the failed screen, starting transparent.
    void ShowMissionFailedScreen();
    /// Counts a win on the player and the level document, then calls `onComplete`.
    void IncrementMissionWinnings(std::function<void()> onComplete = {});
    /// Counts a fail on the player and the level document, then calls `onComplete`.
    void IncrementMissionFails(std::function<void()> onComplete = {});

private:
    void BuildLevel();
    void ShowStartScreen();
    void CountResult(bool won, std::function<void()> onComplete);
    void SaveUser(std::function<void()> then);
    void CompleteMission();
    void LoadRandomLevel();
    void FailMission();
    engine::Routine StartLoadingNextLevel();

    int totalLevelObjects = 0;
    bool buildingLevel = false;
    Spaceship* spaceship = nullptr;
    std::vector<LevelObject*> levelObjects;
    bool loadingNextLevel = false;
    bool savingResult = false;
};
