/*
 * Runs a mission from building the level to leaving the scene. Awake publishes the controller,
 * places the level's objects from the pool and hands the ship its data; once the objects have
 * registered, the loaded event opens the start screen. CheckMissionCompletion then chooses between
 * reward, failure, retry and the training hooks. Results change the shared current user, are
 * counted on the stored level and saved, and the result screen follows from the last callback, so
 * the order of those steps matters.
 */
#include "game/mission/game_manager.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/require.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "game/auth/auth_manager.h"
#include "game/core/clamped_int.h"
#include "game/core/data_manager.h"
#include "game/core/object_pooler.h"
#include "game/core/scene_change.h"
#include "game/core/utils.h"
#include "game/mission/levels_manager.h"
#include "game/mission/mission_events.h"
#include "game/mission/rewards_panel.h"
#include "game/mission/scriptable_objects_map.h"
#include "game/mission/spaceship.h"
#include "game/objects/level_object.h"
#include "game/objects/object_behaviour.h"

GameManager* GameManager::SharedInstance = nullptr;
engine::Event<> GameManager::OnLevelObjectsLoaded;

namespace {

// Runs `action` only while the controller still exists: database results may arrive after
// the player has left the mission, and the start-screen handler stays on the process-wide
// OnLevelObjectsLoaded until the ship empties that list wholesale (Spaceship::OnDestroy), so
// it may be raised by a later mission after this controller is gone.
std::function<void()> WhileAlive(GameManager* manager, std::function<void()> action) {
    engine::Handle<GameManager> handle(manager);
    return [handle, action = std::move(action)] {
        if (handle && action) {
            action();
        }
    };
}

}  // namespace

GameManager* GameManager::Running() {
    QV_REQUIRE(SharedInstance != nullptr,
               "no mission is running: a mission scene needs its GameManager, which becomes "
               "GameManager::SharedInstance when the scene is created");
    return SharedInstance;
}

// Gives 0 until the game data is there.
int GameManager::LandingsMax() {
    return DataManager::HasGameData() ? DataManager::GameData.mission.landings : 0;
}

void GameManager::Awake() {
    // Both pointers are set before BuildLevel, so that objects initialized there can already find
    // their controller.
    SharedInstance = this;
    LevelObjectRegistry::Active = this;
    spaceship = GetGameObject().GetScene().FindObjectOfType<Spaceship>(true);
    // Added before the build, because BuildLevel may raise the event itself.
    OnLevelObjectsLoaded.AddListener(WhileAlive(this, [this] { ShowStartScreen(); }));
    if (HasLevelData()) {
        BuildLevel();
        InitializeSpaceship();
    }
}

void GameManager::Start() {
    EnableContainerButtonEquipBonus();
}

void GameManager::OnDestroy() {
    // Another controller may have taken these pointers over already; clearing them unchecked would
    // cut off the running mission.
    if (SharedInstance == this) {
        SharedInstance = nullptr;
    }
    if (LevelObjectRegistry::Active == this) {
        LevelObjectRegistry::Active = nullptr;
    }
}

void GameManager::ShowStartScreen() {
    // Editor flights and training missions begin without the ready card.
    if (!FromEditor && Utils::IsTrainingCompleted() && panelStartScreen != nullptr) {
        panelStartScreen->SetActive(true);
    }
}

void GameManager::BuildLevel() {
    // The loaded event waits for the objects actually placed: a record that is left out would
    // otherwise keep the level from ever being ready.
    totalLevelObjects = 0;
    // Holds back the event in AddLevelObject. Without it, the first of three objects would make
    // both counts 1 and announce the level with two still to place.
    buildingLevel = true;
    // Remembers the types already reported, so that twenty records of one unknown type log one
    // error.
    std::set<std::string> unknownTypes;
    levelObjects.reserve(LevelData.levelObjects.size());
    // Objects may register while the list is walked; walk a copy of the records.
    const std::vector<Quorvell::Data::LevelObjectData> records = LevelData.levelObjects;
    for (const Quorvell::Data::LevelObjectData& record : records) {
        engine::GameObject* model =
            objectsMap != nullptr ? objectsMap->GetObject(record.type) : nullptr;
        // The template itself is not placed; it supplies the index under which the pool keeps its
        // copies.
        LevelObject* modelObject =
            model != nullptr ? model->GetComponentInChildren<LevelObject>(true) : nullptr;
        if (modelObject == nullptr) {
            if (unknownTypes.insert(record.type).second) {
                engine::Debug::LogError("No level object template is named \"" + record.type +
                                        "\"; objects of this type are left out.");
            }
            continue;
        }
        engine::GameObject* object =
            ObjectPooler::SharedInstance != nullptr
                ? ObjectPooler::SharedInstance->GetPooledObject(modelObject->IndexInPool())
                : nullptr;
        if (object == nullptr) {
            engine::Debug::LogError("The object pool has no free \"" + record.type +
                                    "\"; the object \"" + record.id + "\" is left out.");
            continue;
        }
        const std::vector<ObjectBehaviour*> behaviours = object->GetComponents<ObjectBehaviour>();
        // Each behaviour keeps only the part of its own kind: movement, rotation, switch.
        for (ObjectBehaviour* behaviour : behaviours) {
            behaviour->SetData(record.translation);
        }
        for (ObjectBehaviour* behaviour : behaviours) {
            behaviour->SetData(record.rotation);
        }
        for (ObjectBehaviour* behaviour : behaviours) {
            behaviour->SetData(record.switchData);
        }
        if (LevelObject* levelObject = object->GetComponentInChildren<LevelObject>(true)) {
            // Counted before Initialize, which may register the object, so the total does not lag
            // behind the list.
            ++totalLevelObjects;
            levelObject->Initialize(record);
        }
    }
    buildingLevel = false;
    // Covers objects that all registered during the build. If some register later, AddLevelObject
    // raises the event instead; a level with nothing placed raises none here.
    if (totalLevelObjects > 0 && static_cast<int>(levelObjects.size()) == totalLevelObjects) {
        OnLevelObjectsLoaded.Invoke();
    }
}

void GameManager::InitializeSpaceship() {
    if (spaceship != nullptr) {
        spaceship->InitializeData(DataManager::GameData.mission.spaceship);
    }
}

void GameManager::AddLevelObject(LevelObject* levelObject) {
    levelObjects.push_back(levelObject);
    // Equality picks the registration that completes the level: with five placed and three
    // registered during the build, the fifth raises the event and the fourth does not.
    if (!buildingLevel && static_cast<int>(levelObjects.size()) == totalLevelObjects) {
        OnLevelObjectsLoaded.Invoke();
    }
}

void GameManager::EnableContainerButtonEquipBonus() {
    if (containerButtonEquipBonus == nullptr) {
        return;
    }
    const bool shown = FromEditor ? !Utils::isUserAdmin() : !Utils::IsTrainingCompleted();
    containerButtonEquipBonus->SetActive(shown);
}

// Pays more for levels that are failed more often: ten times the share of fails. 6 wins and 2
// fails give 0.25 and so 2.5; 19 wins and 1 fail give 0.5. A level without plays or without fails
// pays the plain reward.
float GameManager::RewardMultiplier(int winnings, int fails) {
    // Summed in a wider type, since two large counters could overflow an int.
    const long long plays = static_cast<long long>(winnings) + fails;  // an author sets both
    if (plays >= 1) {
        const float ratio = static_cast<float>(fails) / static_cast<float>(plays);
        if (ratio > 0.0f) {
            return ratio * 10.0f;
        }
    }
    return 1.0f;
}

float GameManager::CalculateRewardMultiplier() const {
    return RewardMultiplier(LevelData.winnings, LevelData.fails);
}

int GameManager::ScaledMoney(float multiplier, int money) {
    // With a multiplier of 2.5, 5 coins make 12.5 and pay 12, while 7 make 17.5 and pay 18.
    const float product = multiplier * static_cast<float>(money);
    // The default rounding mode sends halves to the even neighbour.
    return ClampedInt::From(std::nearbyint(product));
}

void GameManager::CheckMissionCompletion() {
    const bool trained = Utils::IsTrainingCompleted();
    // Without a landing, a trained player fails the mission, while one in training gets the scene
    // loaded anew with no fail counted and nothing saved.
    if (landings < 1) {
        if (trained) {
            FailMission();
        } else {
            MissionEvents::OnMissionRetried.Invoke();
            RestartMission();
        }
        return;
    }
    if (trained) {
        CompleteMission();
        return;
    }
    // Both hooks have to be filled, as FirstFlightTraining::Start does; if either is empty,
    // nothing follows the landing.
    if (currentTrainingCompleted && currentTrainingCompleted() && completeCurrentTraining) {
        completeCurrentTraining();
    }
}

void GameManager::CompleteMission() {
    const float multiplier = CalculateRewardMultiplier();
    const auto& rewards = DataManager::GameData.main.rewards;
    // The landing count is the index, entry 0 standing for no landing: two landings read the third
    // entry, and a list of four serves up to three landings.
    if (landings < static_cast<int>(rewards.size())) {
        const Quorvell::Data::RewardData& reward = rewards[static_cast<size_t>(landings)];
        gainMedals = reward.medals;
        gainMoney = ScaledMoney(multiplier, reward.money);
    } else {
        engine::Debug::LogError("The configuration has no reward for " + std::to_string(landings) +
                                " landings (main.rewards needs one entry per landing count); "
                                "nothing is paid.");
        gainMedals = 0;
        gainMoney = 0;
    }
    Quorvell::Data::UserData& user = AuthManager::CurrentUser;
    // The gains enter the user's record before the save below, so that the save includes them.
    user.medalsToday = ClampedInt::Add(user.medalsToday, gainMedals);
    user.medalsTotal = ClampedInt::Add(user.medalsTotal, gainMedals);
    Utils::EarnMoney(gainMoney);
    // Stays true until the user's record is saved, spanning both asynchronous steps.
    savingResult = true;
    // The level's counter comes first, then the user's save, then the screen and the event. The
    // inner callback can use this controller directly because SaveUser wraps it in its own
    // existence check.
    IncrementMissionWinnings(WhileAlive(this, [this] {
        SaveUser([this] {
            savingResult = false;
            ShowMissionCompletedScreen();
            MissionEvents::OnMissionCompleted.Invoke(gainMedals, gainMoney);
        });
    }));
}

void GameManager::FailMission() {
    savingResult = true;
    // Same order as for a completed mission, but with no reward; the failed mission is already in
    // the user's record when the save starts.
    IncrementMissionFails(WhileAlive(this, [this] {
        SaveUser([this] {
            savingResult = false;
            ShowMissionFailedScreen();
            MissionEvents::OnMissionFailed.Invoke();
        });
    }));
}

void GameManager::SaveUser(std::function<void()> then) {
    Utils::SaveUserData(AuthManager::CurrentUserId, WhileAlive(this, std::move(then)));
}

void GameManager::CountResult(bool won, std::function<void()> onComplete) {
    // The player's own count changes at once, before any of the returns below, so a mission
    // without a stored level counts for the player too.
    Quorvell::Data::UserData& user = AuthManager::CurrentUser;
    if (won) {
        user.missionsCompleted = ClampedInt::Add(user.missionsCompleted, 1);
    } else {
        user.missionsFailed = ClampedInt::Add(user.missionsFailed, 1);
    }
    if (LevelsManager::CurrentLevelRef &&
        (won ? LevelData.winnings : LevelData.fails) == std::numeric_limits<int>::max()) {
        // A counter at the end of the range stays there: one more could not be read back.
        if (onComplete) {
            // The callback still has to run when nothing is written: the callers save the user and
            // move on from it.
            onComplete();
        }
        return;
    }
    if (!LevelsManager::CurrentLevelRef) {
        // Trainings and editor runs have no stored level to count on.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // One atomic step in the store, so that two players finishing at once both count.
    Utils::IncrementLevelCounter(*LevelsManager::CurrentLevelRef,
                                 won ? Utils::FIELD_WINNINGS : Utils::FIELD_FAILS,
                                 std::move(onComplete));
}

void GameManager::IncrementMissionWinnings(std::function<void()> onComplete) {
    CountResult(true, std::move(onComplete));
}

void GameManager::IncrementMissionFails(std::function<void()> onComplete) {
    CountResult(false, std::move(onComplete));
}

void GameManager::RestartMission() {
    SceneChange::LoadScene(Const::Scene::Mission);
}

void GameManager::TryToAbortMission(int price) {
    // Aborting hangs on the payment's callback, so the mission goes on until that is called.
    Utils::PayLives(price, WhileAlive(this, [this] { AbortMission(); }));
}

void GameManager::AbortMission() {
    // An aborted mission counts as a fail. The mission id is cleared before the save so that the
    // stored record no longer names this mission, and the scene changes after the save's callback.
    IncrementMissionFails(WhileAlive(this, [this] {
        AuthManager::CurrentUser.currentMissionId.clear();
        if (spaceship != nullptr) {
            spaceship->UpdateUserBonuses();
        }
        SaveUser([this] { QuitLevel(); });
    }));
}

void GameManager::QuitLevel() {
    SceneChange::LoadScene(Const::Scene::Main);
}

void GameManager::GoToEditor() {
    SceneChange::LoadScene(Const::Scene::Editor);
}

void GameManager::LoadNextLevel() {
    // The first press starts the delayed load; on an inactive object it does nothing, as no
    // routine could run.
    if (!loadingNextLevel) {
        if (GetGameObject().ActiveInHierarchy()) {
            StartRoutine(StartLoadingNextLevel());
        }
        return;
    }
    // Pressed again while waiting: go at once.
    StopAllRoutines();
    LoadRandomLevel();
}

void GameManager::LoadRandomLevel() {
    // Without a loader set, the player goes back to the main screen.
    if (loadRandomLevel) {
        loadRandomLevel();
    } else {
        QuitLevel();
    }
}

engine::Routine GameManager::StartLoadingNextLevel() {
    // Marks the wait as begun, which turns the next press into an immediate load.
    loadingNextLevel = true;
    co_await engine::Seconds{nextMissionDelay};
    LoadRandomLevel();
}

void GameManager::ShowMissionCompletedScreen() {
    if (panelMissionCompleted == nullptr) {
        return;
    }
    panelMissionCompleted->SetActive(true);
    // The panel may lack a rewards part; it is then shown without amounts.
    if (auto* rewards = panelMissionCompleted->GetComponentInChildren<RewardsPanel>(true)) {
        rewards->ShowMedals(gainMedals);
        rewards->ShowMoney(gainMoney);
    }
}

void GameManager::ShowMissionFailedScreen() {
    if (panelMissionFailed == nullptr) {
        return;
    }
    panelMissionFailed->SetActive(true);
    auto* group = panelMissionFailed->GetComponent<engine::CanvasGroup>();
    // Without a group there is nothing to fade, and the panel simply stands at full strength.
    if (group == nullptr) {
        return;
    }
    // Made transparent before the fade, so that the panel does not flash up first. Without a tween
    // system it is set opaque at once, as it would otherwise stay invisible.
    group->SetAlpha(0.0f);
    if (auto* tweens = engine::TweenSystem::Current()) {
        tweens->Fade(
            group, [group] { return group->Alpha(); },
            [group](float alpha) { group->SetAlpha(alpha); }, 1.0f, failedScreenFadeTime);
    } else {
        group->SetAlpha(1.0f);
    }
}
