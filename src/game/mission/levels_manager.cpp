/*
 * Chooses the next level and starts loading it from the document store. LoadMissionOrTraining
 * tries the next training, then the player's current mission, then a random draw. Numbered and
 * random levels both go through Load, which sets the shared CurrentLevelRef, while trainings call
 * Utils::LoadLevel directly. A random number without a level comes back through
 * LoadRandomLevelAction, so the draws form a loop that ends when loadingAttempts reaches the
 * configured maximum. Store failures go to onFailed instead and start no new draw.
 */
#include "game/mission/levels_manager.h"

#include <charconv>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_change.h"
#include "services/analytics/analytics_service.h"
#include "services/docdb/document_store.h"

std::optional<services::DocumentReference> LevelsManager::CurrentLevelRef;

namespace {

// The level number written in `text`, or nothing when it is not a whole decimal number.
std::optional<int> LevelNumber(const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Parsing must use up the whole text: "12" gives 12, while "12a", an empty text or a number
    // too large for int gives nothing.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

// The document `id` of `collection` in the game's store, or nothing (logged) without a store.
std::optional<services::DocumentReference> Document(std::string_view collection,
                                                    const std::string& id) {
    services::DocumentStore* store = services::DocumentStore::DefaultInstance();
    if (store == nullptr) {
        engine::Debug::LogError("No mission store is running, so " + std::string(collection) + "/" +
                                id + " cannot be loaded; start the game again.");
        return std::nullopt;
    }
    return store->Collection(std::string(collection)).Document(id);
}

}  // namespace

void LevelsManager::Awake() {
    // The reply may come after this component is destroyed, so the callback holds a handle and
    // does nothing once Get returns null.
    engine::Handle<LevelsManager> self(this);
    Utils::GetLastPublishedLevelIndex(
        [self](int count) {
            if (LevelsManager* manager = self.Get()) {
                manager->lastLevelIndex = count;
            }
        },
        Failed());
}

Utils::FailureAction LevelsManager::Failed() {
    engine::Handle<LevelsManager> self(this);
    return [self](const services::ServiceError& error) {
        if (LevelsManager* manager = self.Get(); manager != nullptr && manager->onFailed) {
            manager->onFailed(error);
        }
    };
}

void LevelsManager::LoadMissionOrTraining() {
    if (!Utils::IsTrainingCompleted()) {
        LoadNextTraining();
        return;
    }
    const std::string& current = AuthManager::CurrentUser.currentMissionId;
    if (current.empty()) {
        LoadRandomLevel();
        return;
    }
    engine::World* world = engine::World::Current();
    // With the editor scene active and a reference still held, the mission scene is loaded
    // directly, without fetching the document again.
    if (world != nullptr &&
        world->Scenes().ActiveSceneName() == Const::SceneName(Const::Scene::Editor) &&
        CurrentLevelRef) {
        SceneChange::LoadScene(Const::Scene::Mission);  // the held level, played again
        return;
    }
    const std::optional<int> number = LevelNumber(current);
    if (!number) {
        engine::Debug::LogWarning("The current mission \"" + current +
                                  "\" is not a level number; a mission is drawn instead.");
        LoadRandomLevel();
        return;
    }
    // A current mission that has been withdrawn since gives way to a random one, so the play
    // button never leads nowhere.
    LoadLevelByIndex(*number, LoadRandomLevelAction());
}

Utils::Action LevelsManager::LoadRandomLevelAction() {
    engine::Handle<LevelsManager> self(this);
    return [self] {
        if (LevelsManager* manager = self.Get()) {
            manager->LoadRandomLevel();
        }
    };
}

void LevelsManager::LoadRandomLevel() {
    const int maxAttempts = DataManager::GameData.main.maxLevelLoadingAttempts;
    // The counter is not reset after a successful draw, so the limit covers all draws of this
    // component: with a maximum of 3, the fourth call goes to MaxLoadAttempts.
    if (loadingAttempts >= maxAttempts) {
        MaxLoadAttempts();
        return;
    }
    ++loadingAttempts;
    // Until the count arrives lastLevelIndex is 0, so both bounds are 1 and the range is never
    // reversed.
    const int number = engine::Random::Range(1, lastLevelIndex > 1 ? lastLevelIndex : 1);
    LoadLevelByIndex(number, LoadRandomLevelAction());
}

void LevelsManager::MaxLoadAttempts() {
    if (services::AnalyticsService* analytics = services::AnalyticsService::DefaultInstance()) {
        analytics->LogEvent(EVENT_MAX_ATTEMPTS, {{"user_name", AuthManager::CurrentUserId}});
    }
    if (panelMaxAttempts != nullptr) {
        panelMaxAttempts->SetActive(true);
        return;
    }
    // Without a panel the player returns to the main screen. The mission id is cleared first, so
    // the next press of play draws a level instead of asking for the same one, and the scene
    // changes from the save's callback.
    AuthManager::CurrentUser.currentMissionId = "";
    Utils::SaveUserData(AuthManager::CurrentUserId,
                        [] { SceneChange::LoadScene(Const::Scene::Main); });
}

void LevelsManager::LoadNextTraining() {
    // Training ids are counted from 1: with two completed, the next document is "3".
    const std::string id = std::to_string(PlayerPrefsManager::TrainingsCompleted() + 1);
    const std::optional<services::DocumentReference> training =
        Document(Const::COLLECTION_TRAINING_LEVELS, id);
    if (!training) {
        return;
    }
    Utils::LoadLevel(
        *training,
        [id, drawInstead = LoadRandomLevelAction()] {
            // This installation has no such training level (a store made before the training
            // levels were bundled): the training is skipped rather than blocking every mission.
            engine::Debug::LogWarning("There is no training level \"" + id +
                                      "\"; the training is skipped.");
            // The completed count is raised to the total before the draw, so later presses of play
            // do not look for this training again.
            PlayerPrefsManager::SetTrainingsCompleted(Utils::GetTrainingsTotal());
            drawInstead();
        },
        Failed());
}

void LevelsManager::LoadLevelByIndex(int index, Utils::Action onNonExistent) {
    Load(std::to_string(index), std::move(onNonExistent));
}

void LevelsManager::LoadLevelByIndex(const std::string& index) {
    // The empty action means that a missing level has no fallback here, unlike the random draw.
    Load(index, {});
}

void LevelsManager::Load(const std::string& id, Utils::Action onNonExistent) {
    // The reference is replaced before the level is known to exist, so a missed draw leaves it on
    // the missing document until the next draw. Without a store it becomes empty, nothing is
    // loaded and neither callback runs.
    CurrentLevelRef = Document(Const::COLLECTION_LEVELS, id);
    if (CurrentLevelRef) {
        Utils::LoadLevel(*CurrentLevelRef, std::move(onNonExistent), Failed());
    }
}
