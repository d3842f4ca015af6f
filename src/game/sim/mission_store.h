#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "game/data/user_data.h"
#include "services/docdb/document_reference.h"

namespace services {
class DocumentStore;
class EmbeddedDocumentStore;
class AuthService;
class EmbeddedAuthService;
class LevelProofVerifier;
class RemoteBackend;
}  // namespace services

/// Where a headless mission keeps its player and its level: a fresh local store in the run's
/// data folder, or a game server, where the runner signs in as a player of its own and counts
/// the mission's result on the server's level as the game does.
///
/// Every call waits for its answer, draining the main-thread queue; each throws
/// std::runtime_error naming what failed and where.
class MissionStore {
public:
    /// Seconds a call waits for its answer.
    static constexpr double TIMEOUT_SECONDS = 20.0;

    /// The local store in `dataDir` when `serverUrl` is empty, else the server at `serverUrl`
    /// (an address RemoteBackend::CheckUrl accepted) keeping its sign-in in `dataDir`. Its
    /// services become the default instances the game takes.
    MissionStore(const std::string& serverUrl, const std::filesystem::path& dataDir);
    /// Clears the default instances.
    ~MissionStore();
    MissionStore(const MissionStore&) = delete;
    MissionStore& operator=(const MissionStore&) = delete;

    /// Signs the player in and loads their record, making a new one as the game's sign-in does
    /// when there is none: the sign-in kept in the data folder (on the server or in the local
    /// store), else a new anonymous account. Sets `AuthManager::CurrentUser` and `CurrentUserId`.
    void SignIn();
    /// Writes `AuthManager::CurrentUser` as the player's stored record.
    void SaveUser();
    /// The player's record as it is stored now.
    Quorvell::Data::UserData ReadUser();
    /// Makes the level to play `GameManager::LevelData` and the stored level its result counts
    /// on `GameManager::CurrentLevelRef`. With `levelId` above 0 the level is read from the
    /// server's "levels" collection. Otherwise `fileLevel` is played: locally it is stored as
    /// published level `fileLevel.id` (1 when it has none); on a server its result counts on the
    /// server's level of that number when there is one (whose counts set the reward), and on
    /// none otherwise.
    void PrepareLevel(const Quorvell::Data::LevelData& fileLevel, int levelId);
    /// Stores `levels` in "trainingLevels" under their titles (locally; a server has its own)
    /// and makes training level `number` the level to play, as loading it does: held in
    /// `GameManager::LevelData`, the player's current mission, counted on no stored level.
    /// Throws when there is no such training level.
    void PrepareTraining(int number, const std::vector<Quorvell::Data::LevelData>& levels);
    /// The stored level's `winnings` and `fails` as they are now (those of the played level when
    /// no stored level counts the result).
    std::pair<int, int> ReadCounters();

    /// Replays the recorded landing of every level published into the local store with
    /// `verifier` (a server checks on its own side; nothing changes there).
    void SetProofVerifier(std::shared_ptr<services::LevelProofVerifier> verifier);
    /// The store the game uses.
    services::DocumentStore& Documents() const { return *documents; }

    /// True on a game server.
    bool Remote() const { return remote != nullptr; }
    /// The number of the stored level the result counts on, or 0.
    int CountedLevel() const { return countedLevel; }

    /// Drains the main-thread queue until `done()` holds; throws naming `what` after
    /// TIMEOUT_SECONDS.
    void Await(const std::function<bool()>& done, const std::string& what) const;

private:
    std::optional<Quorvell::Data::LevelData> ReadLevel(const services::DocumentReference& ref);
    void StoreLevel(const services::DocumentReference& ref, const Quorvell::Data::LevelData& level);
    services::DocumentReference LevelRef(int number);
    std::string Where() const;

    std::string serverUrl;
    std::filesystem::path dataDir;
    std::unique_ptr<services::EmbeddedDocumentStore> local;
    std::unique_ptr<services::EmbeddedAuthService> localAuth;
    std::unique_ptr<services::RemoteBackend> remote;
    services::DocumentStore* documents = nullptr;
    int countedLevel = 0;
};
