/*
 * Connects a headless mission to its data, either an embedded document database and sign-in in the
 * data folder or a remote game server, and blocks until each asynchronous request is answered. The
 * constructor picks the backend and installs it as the default services, so the game's own code
 * reaches the same data. Signing in fills the player held by AuthManager, which saving, reading
 * back and preparing a training rely on, so it comes first. Preparing a level then fills
 * GameManager::LevelData and, where results are to be counted, LevelsManager::CurrentLevelRef.
 * Those are process-wide statics, so two stores alive together would overwrite each other's state.
 */
#include "game/sim/mission_store.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/main_thread_queue.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/utils.h"
#include "game/mission/game_manager.h"
#include "game/mission/levels_manager.h"
#include "services/auth/auth_service.h"
#include "services/auth/embedded_auth_service.h"
#include "services/common/sqlite_database.h"
#include "services/docdb/document_store.h"
#include "services/docdb/embedded_document_store.h"
#include "services/remote/remote_backend.h"

namespace {

// What the game's anonymous sign-in names a new player.
constexpr const char* ANONYMOUS_NAME = "anonymous";

}  // namespace

// An empty url selects the embedded services and any other url the remote backend, so exactly one
// of local and remote is set. Later methods test those pointers to tell the two modes apart.
MissionStore::MissionStore(const std::string& url, const std::filesystem::path& folder)
    : serverUrl(url), dataDir(folder) {
    if (serverUrl.empty()) {
        local = std::make_unique<services::EmbeddedDocumentStore>(
            dataDir / services::SqliteDatabase::DEFAULT_FILE_NAME);
        // documents is a plain pointer into whichever backend was made. It owns nothing and is
        // valid only as long as that backend lives.
        documents = local.get();
        services::DocumentStore::SetDefaultInstance(documents);
        localAuth = std::make_unique<services::EmbeddedAuthService>(
            services::EmbeddedAuthService::InDataFolder(dataDir));
        services::AuthService::SetDefaultInstance(localAuth.get());
        return;
    }
    remote = std::make_unique<services::RemoteBackend>(serverUrl, dataDir);
    remote->MakeDefault();
    documents = &remote->Documents();
}

// The static level reference and the default instances outlive this object, so they are cleared
// before the services behind them are destroyed. The embedded services then go in the reverse of
// the order they were made in.
MissionStore::~MissionStore() {
    LevelsManager::CurrentLevelRef.reset();
    if (local) {
        services::AuthService::SetDefaultInstance(nullptr);
        services::DocumentStore::SetDefaultInstance(nullptr);
    }
    // The remote backend clears the default instances that are its own.
    remote.reset();
    localAuth.reset();
    local.reset();
}

// Takes effect on the embedded store alone; when playing on a server the verifier is simply
// dropped.
void MissionStore::SetProofVerifier(std::shared_ptr<services::LevelProofVerifier> verifier) {
    if (local) {
        local->SetProofVerifier(std::move(verifier));
    }
}

std::string MissionStore::Where() const {
    return remote ? "the server at " + serverUrl : "the local store in " + dataDir.string();
}

// Turns a callback-style request into a blocking one: callers start the request, have its callback
// fill a local variable, and pass a test of that variable as done. If the condition already holds,
// it returns without draining the queue. Running past TIMEOUT_SECONDS throws, with what completing
// the sentence "did not answer while ...".
void MissionStore::Await(const std::function<bool()>& done, const std::string& what) const {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(TIMEOUT_SECONDS);
    while (!done()) {
        // Answers queued for the main thread are delivered here; sleeping without draining would
        // leave them undelivered until the deadline.
        engine::MainThreadQueue::Main().Drain();
        // Tested again straight after the drain, so an answer that arrived in this pass counts
        // even when the deadline has just gone by, and no extra sleep is spent on it.
        if (done()) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error(Where() + " did not answer while " + what +
                                     (remote ? " (is the server running?)" : ""));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Works in three waits: the kept sign-in is renewed, an anonymous one is made if nobody is signed
// in, and the player's record is loaded or created. A kept sign-in that cannot be renewed throws
// rather than falling back to a new anonymous player, which would silently switch the run to
// another record.
void MissionStore::SignIn() {
    // The cast gives both arms of the conditional one common type, so the reference binds to the
    // existing service object in either mode.
    services::AuthService& auth =
        remote ? static_cast<services::AuthService&>(remote->Auth()) : *localAuth;
    std::optional<services::ServiceResult> ready;
    auth.WhenReady([&](const services::ServiceResult& result) { ready = result; });
    Await([&] { return ready.has_value(); }, "renewing the kept sign-in");
    if (!ready->IsSucceeded()) {
        throw std::runtime_error("the sign-in kept in " + dataDir.string() +
                                 " could not be renewed on " + Where() + ": " +
                                 ready->Error().FullText());
    }
    // A user kept from an earlier run in the same data folder is reused, so that run's record is
    // continued.
    std::optional<services::AuthUser> user = auth.CurrentUser();
    if (!user) {
        std::optional<services::ServiceResultOf<services::AuthUser>> signedIn;
        auth.SignInAnonymously([&](const services::ServiceResultOf<services::AuthUser>& result) {
            signedIn = result;
        });
        Await([&] { return signedIn.has_value(); }, "signing in anonymously");
        if (!signedIn->IsSucceeded()) {
            throw std::runtime_error(
                Where() + " refused the anonymous sign-in: " + signedIn->Error().FullText());
        }
        user = signedIn->Value();
    }
    const std::string userId = user->userId;
    // The name and method matter only if a record has to be created. An anonymous user, or one
    // without a display name, gets ANONYMOUS_NAME, and an empty provider id is stored as the
    // anonymous method.
    const std::string name =
        user->isAnonymous || user->displayName.empty() ? ANONYMOUS_NAME : user->displayName;
    const std::string method =
        user->providerId.empty()
            ? std::string(Const::SignInMethodName(Const::SignInMethods::anonymous))
            : user->providerId;

    bool done = false;
    std::string failure;
    // The second callback handles a player without a record: it starts the creation instead of
    // ending the wait, so the single wait below covers both the load and the creation.
    Utils::LoadUser(
        userId, [&] { done = true; },
        [&] {
            Utils::CreateUser(
                userId, name, method, [&] { done = true; },
                [&](const services::ServiceError& error) { failure = error.FullText(); });
        },
        [&](const services::ServiceError& error) {
            failure = error.FullText();
            done = true;
        });
    Await([&] { return done; }, "loading the player's record");
    if (!failure.empty()) {
        throw std::runtime_error("the player's record could not be loaded or made on " + Where() +
                                 ": " + failure);
    }
    // As the game's sign-in does once a record is held: due lives come back at once, so a new
    // player, whose record is made with none, starts with a full stock.
    const int livesBefore = AuthManager::CurrentUser.lives;
    Utils::CheckLivesChargingTime();
    // The record is written back only when the refill changed the number of lives; with 2 before
    // and 2 after, no write is made.
    if (AuthManager::CurrentUser.lives != livesBefore) {
        SaveUser();  // waits until the refilled record is stored
    }
}

// Stores AuthManager::CurrentUser under the current user id, so a sign-in must have filled both.
void MissionStore::SaveUser() {
    bool done = false;
    std::string failure;
    Utils::SaveUserData(
        AuthManager::CurrentUserId, [&] { done = true; },
        [&](const services::ServiceError& error) { failure = error.FullText(); });
    Await([&] { return done; }, "saving the player's record");
    if (!failure.empty()) {
        throw std::runtime_error("the player's record could not be saved on " + Where() + ": " +
                                 failure);
    }
}

// Utils::LoadUser delivers its result through AuthManager's statics, so the held player is set
// aside, the stored record is copied out, and the held player is put back. Changes not yet saved
// therefore survive the read and do not show in the returned record.
Quorvell::Data::UserData MissionStore::ReadUser() {
    const Quorvell::Data::UserData held = AuthManager::CurrentUser;
    const std::string heldId = AuthManager::CurrentUserId;
    bool done = false;
    std::string failure;
    Utils::LoadUser(
        heldId, [&] { done = true; }, [&] { done = true; },
        [&](const services::ServiceError& error) {
            failure = error.FullText();
            done = true;
        });
    Await([&] { return done; }, "reading the player's record");
    Quorvell::Data::UserData stored = AuthManager::CurrentUser;
    // Reading must not change the player the game holds.
    AuthManager::CurrentUser = held;
    // The restore comes before the failure check, so a failed read also leaves the held player in
    // place when it throws.
    AuthManager::CurrentUserId = heldId;
    if (!failure.empty()) {
        throw std::runtime_error("the player's record could not be read on " + Where() + ": " +
                                 failure);
    }
    return stored;
}

// Level documents are named by their number in decimal, so level 12 is the document "12".
services::DocumentReference MissionStore::LevelRef(int number) {
    return documents->Collection(std::string(Const::COLLECTION_LEVELS))
        .Document(std::to_string(number));
}

// Separates three outcomes: a document that does not exist gives nullopt and leaves the decision
// to the caller, while a failed request or a document that cannot be converted throws.
std::optional<Quorvell::Data::LevelData> MissionStore::ReadLevel(
    const services::DocumentReference& ref) {
    // The empty optional doubles as the "not answered yet" flag that the wait tests.
    std::optional<services::ServiceResultOf<services::DocumentSnapshot>> read;
    ref.Get([&](const services::ServiceResultOf<services::DocumentSnapshot>& result) {
        read = result;
    });
    Await([&] { return read.has_value(); }, "reading the level " + ref.Path());
    if (!read->IsSucceeded()) {
        throw std::runtime_error("the level " + ref.Path() + " could not be read from " + Where() +
                                 ": " + read->Error().FullText());
    }
    if (!read->Value().Exists()) {
        return std::nullopt;
    }
    try {
        return read->Value().ConvertTo<Quorvell::Data::LevelData>();
    } catch (const std::exception& e) {
        throw std::runtime_error("the level " + ref.Path() + " of " + Where() +
                                 " is not a level document: " + e.what());
    }
}

void MissionStore::StoreLevel(const services::DocumentReference& ref,
                              const Quorvell::Data::LevelData& level) {
    std::optional<services::ServiceResult> written;
    ref.Set(level.ToJson(), [&](const services::ServiceResult& result) { written = result; });
    Await([&] { return written.has_value(); }, "storing the level");
    if (!written->IsSucceeded()) {
        throw std::runtime_error("the level could not be stored in " + Where() + ": " +
                                 written->Error().FullText());
    }
}

// Chooses between three sources: a server's level by number, the file's level stored locally, or
// the file's level played on a server without being written there. countedLevel ends as the number
// of the level whose counters the result goes to, or 0 when there is none.
void MissionStore::PrepareLevel(const Quorvell::Data::LevelData& fileLevel, int levelId) {
    // Cleared first, so neither a throw below nor an uncounted level leaves the result pointing at
    // a previously prepared level.
    LevelsManager::CurrentLevelRef.reset();
    countedLevel = 0;
    if (levelId > 0) {
        if (!remote) {
            throw std::runtime_error("a level is read by its number only from a game server");
        }
        services::DocumentReference ref = LevelRef(levelId);
        std::optional<Quorvell::Data::LevelData> stored = ReadLevel(ref);
        if (!stored) {
            throw std::runtime_error(Where() + " has no level " + std::to_string(levelId) +
                                     " in \"" + std::string(Const::COLLECTION_LEVELS) + "\"");
        }
        // The number asked for replaces whatever id the document's own fields carry, so the level
        // in play and the document it came from agree.
        stored->id = levelId;
        stored->isTraining = false;
        GameManager::LevelData = *stored;
        LevelsManager::CurrentLevelRef = ref;
        countedLevel = levelId;
        return;
    }

    Quorvell::Data::LevelData level = fileLevel;
    level.isTraining = false;
    if (!remote) {
        // A local level needs a document name, so a file without a positive id is stored as level
        // 1, replacing any level 1 already in that data folder.
        if (level.id <= 0) {
            level.id = 1;
        }
        services::DocumentReference ref = LevelRef(level.id);
        StoreLevel(ref, level);
        GameManager::LevelData = level;
        LevelsManager::CurrentLevelRef = ref;
        countedLevel = level.id;
        return;
    }
    // On a server the level is the players': the result counts on the published level of the
    // file's number, whose counts also set the reward.
    if (level.id > 0) {
        services::DocumentReference ref = LevelRef(level.id);
        // Only the two counters are taken from the published level; the layout played remains the
        // file's. With 30 wins stored and 4 in the file, the mission starts from 30. If the server
        // has no such level, the file's counts stay and no reference is set.
        if (std::optional<Quorvell::Data::LevelData> stored = ReadLevel(ref)) {
            level.winnings = stored->winnings;
            level.fails = stored->fails;
            LevelsManager::CurrentLevelRef = ref;
            countedLevel = level.id;
        }
    }
    if (countedLevel == 0) {
        engine::Debug::LogWarning(
            "The level file carries no number of a level on " + Where() +
            ", so the result is counted nowhere; give --level-id N to play a level of the server");
    }
    GameManager::LevelData = level;
}

// Needs a signed-in player, because it writes the training's number into the current user's
// record. CurrentLevelRef stays empty, so a training has no counted level.
void MissionStore::PrepareTraining(int number,
                                   const std::vector<Quorvell::Data::LevelData>& levels) {
    LevelsManager::CurrentLevelRef.reset();
    countedLevel = 0;
    auto collection = documents->Collection(std::string(Const::COLLECTION_TRAINING_LEVELS));
    if (!remote) {
        for (const Quorvell::Data::LevelData& level : levels) {
            // Documents are named by title here but looked up by number below, so training 2 is
            // found only if a level's title is exactly "2".
            StoreLevel(collection.Document(level.title), level);
        }
    }
    const std::string id = std::to_string(number);
    std::optional<Quorvell::Data::LevelData> stored = ReadLevel(collection.Document(id));
    if (!stored) {
        throw std::runtime_error(Where() + " has no training level " + id + " in \"" +
                                 std::string(Const::COLLECTION_TRAINING_LEVELS) + "\"");
    }
    GameManager::LevelData = *stored;
    // Saved at once, so the stored record names the same training as the one held in memory.
    AuthManager::CurrentUser.currentMissionId = id;
    SaveUser();
}

// Returns wins first, then fails. Without a counted level the figures come from the level held in
// memory; otherwise the document is read afresh, so counts written during the mission are
// included. A document that no longer exists gives 0 and 0.
std::pair<int, int> MissionStore::ReadCounters() {
    if (!LevelsManager::CurrentLevelRef) {
        return {GameManager::LevelData.winnings, GameManager::LevelData.fails};
    }
    std::optional<Quorvell::Data::LevelData> stored = ReadLevel(*LevelsManager::CurrentLevelRef);
    if (!stored) {
        return {0, 0};
    }
    return {stored->winnings, stored->fails};
}
