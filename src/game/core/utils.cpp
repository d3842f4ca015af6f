/*
 * Carries the player's and the levels' data between the document store and the process-wide
 * holders, and applies the money, lives and training rules to those holders. Store calls follow
 * one pattern: get the store or report why not, send the request, and answer later through
 * callbacks, with problems passing through Fail. Loads put their result in SignedInPlayer or
 * MissionSelection, and SaveUserData writes whatever SignedInPlayer::CurrentUser holds, so a
 * change must be in the holder before saving. PayMoney, EarnMoney and PayLives change memory only;
 * RefillLives also saves.
 */
#include "game/core/utils.h"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "game/core/clamped_int.h"
#include "game/core/clock.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/logging.h"
#include "game/core/mission_selection.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_change.h"
#include "game/core/signed_in_player.h"
#include "game/core/sound_effects.h"
#include "game/data/deleted_level_data.h"
#include "services/common/storage_error.h"
#include "services/docdb/document_store.h"

using Quorvell::Data::DeletedLevelData;
using Quorvell::Data::FlowData;
using Quorvell::Data::LevelData;
using Quorvell::Data::UserData;
using services::ServiceError;
using services::StorageErrorCode;

namespace {

// SaveUserData writes sent and not answered yet; results arrive on the main thread.
int recordSavesInFlight = 0;

// Callbacks are optional throughout, and calling an empty std::function would throw.
void Run(const Utils::Action& action) {
    if (action) {
        action();
    }
}

/// Writes what went wrong to the error log and hands it on.
void Fail(const std::string& what, const ServiceError& error,
          const Utils::FailureAction& onFailed) {
    engine::Debug::LogError(what + ": " + error.FullText());
    if (onFailed) {
        onFailed(error);
    }
}

// Gives problems found on this side the same form as the store's own errors, so a failure callback
// has one type to handle.
ServiceError StorageProblem(StorageErrorCode code, const std::string& message) {
    return ServiceError(services::StorageError::DOMAIN, static_cast<int>(code), message);
}

/// Why a result that did not succeed did not: its error, or a note that it was cancelled.
ServiceError ProblemOf(const services::ServiceResult& result) {
    // Checked first so that a cancelled request gets a message of its own instead of whatever
    // Error() holds.
    if (result.IsCancelled()) {
        return StorageProblem(StorageErrorCode::Internal, "the request was cancelled; try again");
    }
    return result.Error();
}

/// The store every call goes to; reports the failure and returns null when none is set up.
services::DocumentStore* StoreFor(const std::string& what, const Utils::FailureAction& onFailed) {
    // Callers must do this before moving onFailed into a request, because a missing store is
    // reported through it.
    services::DocumentStore* store = services::DocumentStore::DefaultInstance();
    if (store == nullptr) {
        Fail(what,
             StorageProblem(StorageErrorCode::CannotOpen,
                            "no document store is running; the game's services must be started "
                            "before the player's data is used"),
             onFailed);
    }
    return store;
}

services::CollectionReference CollectionOf(services::DocumentStore& store, std::string_view name) {
    return store.Collection(std::string(name));
}

/// Reads the document `reference` into a Record and hands both to `onRead`; `onMissing` when
/// there is no such document. A failed read, or a document that does not fit the record, goes
/// to `onFailed` and leaves every holder as it was.
template <class Record>
void ReadRecord(const services::DocumentReference& reference, const std::string& what,
                Utils::Action onMissing, Utils::FailureAction onFailed,
                std::function<void(const services::DocumentSnapshot&, Record)> onRead) {
    // The callbacks are moved into the handler because the answer can arrive after this function
    // has returned. onRead is called without an empty check, so callers must supply one.
    reference.Get([what, onMissing = std::move(onMissing), onFailed = std::move(onFailed),
                   onRead = std::move(onRead)](
                      const services::ServiceResultOf<services::DocumentSnapshot>& result) {
        if (!result.IsSucceeded()) {
            Fail(what, ProblemOf(result), onFailed);
            return;
        }
        const services::DocumentSnapshot& snapshot = result.Value();
        // A missing document is a normal answer, not a failure: only onMissing runs and nothing is
        // logged as an error.
        if (!snapshot.Exists()) {
            Run(onMissing);
            return;
        }
        // Declared outside the try so that onRead runs outside it too; an exception thrown by
        // onRead is then not reported as an unreadable document.
        Record record;
        try {
            record = snapshot.ConvertTo<Record>();
        } catch (const std::exception& error) {
            Fail(what,
                 StorageProblem(StorageErrorCode::Corrupt, "the document " +
                                                               snapshot.Reference().Path() +
                                                               " cannot be read: " + error.what()),
                 onFailed);
            return;
        }
        onRead(snapshot, std::move(record));
    });
}

const Quorvell::Data::MainData& Main() {
    return DataManager::GameData.main;
}

}  // namespace

// Builds the record without storing it or touching the holders. The limits and the starting money
// come from DataManager::GameData, so that data must be loaded beforehand.
UserData Utils::NewUserData(const std::string& name, const std::string& signInMethod) {
    UserData user(name, signInMethod, Clock::Now());
    user.levelObjectsMax = DataManager::GameData.editor.objectsMax;
    user.editorLevelsMax = DataManager::GameData.editor.levelsMax;
    // Adds to the total the constructor set rather than replacing it.
    user.moneyTotal += Main().moneyAtStart;
    return user;
}

void Utils::CreateUser(const std::string& userId, const std::string& name,
                       const std::string& signInMethod, Action onComplete, FailureAction onFailed) {
    // The holders are filled first because SaveUserData takes the record from CurrentUser, not
    // from an argument. They stay filled even if the save fails.
    SignedInPlayer::CurrentUser = NewUserData(name, signInMethod);
    SignedInPlayer::CurrentUserId = userId;
    SaveUserData(userId, std::move(onComplete), std::move(onFailed));
}

// The id only chooses the document; the content is the current record. onComplete runs on every
// path, after onFailed when something went wrong, so a caller that needs to know about failure
// must pass onFailed.
void Utils::SaveUserData(const std::string& userId, Action onComplete, FailureAction onFailed) {
    const std::string what = "Could not save the player's record";
    services::DocumentStore* store = StoreFor(what, onFailed);
    if (store == nullptr) {
        Run(onComplete);
        return;
    }
    // Refused before the counter is raised, since no request is sent that could lower it again.
    if (userId.empty()) {
        Fail(what,
             StorageProblem(StorageErrorCode::InvalidArgument,
                            "no player is signed in (the player's id is empty); sign in first"),
             onFailed);
        Run(onComplete);
        return;
    }
    // Raised before the request goes out, so the count stays right even if the answer arrives
    // before Set returns.
    ++recordSavesInFlight;
    CollectionOf(*store, Const::COLLECTION_USERS)
        .Document(userId)
        .Set(SignedInPlayer::CurrentUser,
             [what, onComplete = std::move(onComplete),
              onFailed = std::move(onFailed)](const services::ServiceResult& result) {
                 // Lowered for failed writes as well, otherwise the count would never return to
                 // zero.
                 --recordSavesInFlight;
                 if (!result.IsSucceeded()) {
                     Fail(what, ProblemOf(result), onFailed);
                 }
                 Logging::Log("User data succesfully saved!");
                 Run(onComplete);
             });
}

// Exactly one outcome follows: loaded, no such user, or failed. The holders change only in the
// first case, so a failed load leaves the previous player in place.
void Utils::LoadUser(const std::string& userId, Action onLoaded, Action onNonExistentUser,
                     FailureAction onFailed) {
    const std::string what = "Could not load the player's record";
    services::DocumentStore* store = StoreFor(what, onFailed);
    if (store == nullptr) {
        return;
    }
    if (userId.empty()) {
        Fail(what, StorageProblem(StorageErrorCode::InvalidArgument, "the player's id is empty"),
             onFailed);
        return;
    }
    ReadRecord<UserData>(CollectionOf(*store, Const::COLLECTION_USERS).Document(userId), what,
                         std::move(onNonExistentUser), std::move(onFailed),
                         [onLoaded = std::move(onLoaded)](
                             const services::DocumentSnapshot& snapshot, UserData user) {
                             Logging::Log("User loaded | id: " + snapshot.Id());
                             // Every load starts this count again, whatever the document held. The
                             // zero reaches the store only with the next save.
                             user.medalsToday = 0;
                             SignedInPlayer::CurrentUser = std::move(user);
                             // The id comes from the document that was read, which keeps record
                             // and id a matching pair.
                             SignedInPlayer::CurrentUserId = snapshot.Id();
                             Run(onLoaded);
                         });
}

bool Utils::UserHasBonuses() {
    return !SignedInPlayer::CurrentUser.bonusesEquipped.empty();
}

bool Utils::isUserAdmin() {
    return Const::HasRole(SignedInPlayer::CurrentUser.role, Const::Roles::Admin);
}

// Works as a chain: read the level, put it in MissionSelection, note its id in the player's
// record, save the record, then change scene. If the level is missing or unreadable the chain
// stops before any holder changes.
void Utils::LoadLevel(const services::DocumentReference& docRef, Action onNonExistentLevel,
                      FailureAction onFailed) {
    const std::string what = "Could not load the level " + docRef.Path();
    ReadRecord<LevelData>(
        docRef, what, std::move(onNonExistentLevel), std::move(onFailed),
        [](const services::DocumentSnapshot& snapshot, LevelData level) {
            Logging::Log("Loading mission: " + level.title + ", by: " + level.author);
            // Done after the log line above, which still needs the title and author that the move
            // takes away.
            MissionSelection::LevelData = std::move(level);
            SignedInPlayer::CurrentUser.currentMissionId = snapshot.Id();
            // The scene change waits for the save to be answered. Because SaveUserData completes
            // on failure too, a record that could not be saved is logged and the mission still
            // opens.
            SaveUserData(SignedInPlayer::CurrentUserId,
                         [] { SceneChange::LoadScene(Const::Scene::Mission); });
        });
}

// The number passed on is the count of documents in the levels collection, so 12 stored levels
// give 12 and an empty collection gives 0. On failure onIndexGet is not called.
void Utils::GetLastPublishedLevelIndex(IndexAction onIndexGet, FailureAction onFailed) {
    const std::string what = "Could not count the published levels";
    services::DocumentStore* store = StoreFor(what, onFailed);
    if (store == nullptr) {
        return;
    }
    CollectionOf(*store, Const::COLLECTION_LEVELS)
        .Count([what, onIndexGet = std::move(onIndexGet), onFailed = std::move(onFailed)](
                   const services::ServiceResultOf<std::int64_t>& result) {
            if (!result.IsSucceeded()) {
                Fail(what, ProblemOf(result), onFailed);
                return;
            }
            if (onIndexGet) {
                onIndexGet(static_cast<int>(result.Value()));
            }
        });
}

// Asks for at most one marker, ordered by its timestamp field. onIndexGet receives a reference, or
// an empty optional when no number has been freed; on failure it is not called, so an empty
// optional always means the query itself worked.
void Utils::GetLastDeletedLevelRef(ReferenceAction onIndexGet, FailureAction onFailed) {
    const std::string what = "Could not look up the freed level numbers";
    services::DocumentStore* store = StoreFor(what, onFailed);
    if (store == nullptr) {
        return;
    }
    CollectionOf(*store, Const::COLLECTION_DELETED_LEVELS)
        .OrderBy(FIELD_DELETED_LEVEL_TIMESTAMP)
        .Limit(1)
        .Get([what, onIndexGet = std::move(onIndexGet), onFailed = std::move(onFailed)](
                 const services::ServiceResultOf<services::QuerySnapshot>& result) {
            if (!result.IsSucceeded()) {
                Fail(what, ProblemOf(result), onFailed);
                return;
            }
            std::optional<services::DocumentReference> found;
            if (result.Value().Empty()) {
                Logging::Log("No deleted levels found.");
            } else {
                // Reading the front document is allowed only because the empty result was handled
                // above.
                found = result.Value().Documents().front().Reference();
            }
            if (onIndexGet) {
                onIndexGet(found);
            }
        });
}

// Stores a marker whose document name is the freed number, so level 7 becomes document "7" and
// freeing it again writes the same document instead of adding a second. onComplete runs on every
// path, including the refusals.
void Utils::AddDeletedLevelId(const LevelData& levelData, Action onComplete,
                              FailureAction onFailed) {
    const std::string what = "Could not record the freed level number";
    services::DocumentStore* store = StoreFor(what, onFailed);
    if (store == nullptr) {
        Run(onComplete);
        return;
    }
    // The smallest number accepted is 1.
    if (levelData.id < 1) {
        // A level that was never published holds no number; freeing "0" would hand that number
        // to the next published level.
        Fail(what,
             StorageProblem(StorageErrorCode::InvalidArgument,
                            "the level " + std::to_string(levelData.id) +
                                " was never published, so it has no number to free"),
             onFailed);
        Run(onComplete);
        return;
    }
    DeletedLevelData marker;
    marker.author = levelData.author;
    marker.deletedOn = Clock::Now();
    // Copied because levelData is the caller's reference and may be gone when the answer arrives.
    const int number = levelData.id;
    CollectionOf(*store, Const::COLLECTION_DELETED_LEVELS)
        .Document(std::to_string(number))
        .Set(marker, [what, number, onComplete = std::move(onComplete),
                      onFailed = std::move(onFailed)](const services::ServiceResult& result) {
            if (result.IsSucceeded()) {
                Logging::Log("Deleted level added: " + std::to_string(number));
            } else {
                Fail(what, ProblemOf(result), onFailed);
            }
            Run(onComplete);
        });
}

// Sends a single add-one request for the named field, so this code never reads the old value or
// writes the rest of the level. onComplete follows success and failure alike, which lets a caller
// continue when the count could not be stored.
void Utils::IncrementLevelCounter(const services::DocumentReference& levelRef,
                                  const std::string& field, Action onComplete,
                                  FailureAction onFailed) {
    const std::string what = "Could not count the mission on the level " + levelRef.Path();
    levelRef.Increment(field, 1,
                       [what, onComplete = std::move(onComplete),
                        onFailed = std::move(onFailed)](const services::ServiceResult& result) {
                           if (!result.IsSucceeded()) {
                               Fail(what, ProblemOf(result), onFailed);
                           }
                           Run(onComplete);
                       });
}

// Zero means each save that was sent has been answered, whether or not it succeeded. Saves refused
// for a missing store or an empty id are not counted.
int Utils::RecordSavesInFlight() {
    return recordSavesInFlight;
}

int Utils::GetTrainingsTotal() {
    return static_cast<int>(DataManager::GameData.mission.trainingMessages.size());
}

// With 3 trainings, a stored count of 2 is unfinished and 3 is finished. The comparison also holds
// if the stored count exceeds the total, and a game without training messages counts as completed.
bool Utils::IsTrainingCompleted() {
    return PlayerPrefsManager::TrainingsCompleted() >= GetTrainingsTotal();
}

// Keeps only the texts, in the same order. A flow without messages still yields an empty list, so
// flow indexes match those of the source.
std::vector<std::vector<std::string>> Utils::FlowMessages(const FlowData& flowData) {
    std::vector<std::vector<std::string>> flows;
    flows.reserve(flowData.flows.size());
    for (const auto& flow : flowData.flows) {
        // The reference stays valid while it is filled, because the outer list does not grow until
        // the next round.
        std::vector<std::string>& texts = flows.emplace_back();
        texts.reserve(flow.size());
        for (const auto& message : flow) {
            texts.push_back(message.text);
        }
    }
    return flows;
}

// Pays in full or not at all: with 30 in hand, a price of 50 runs onFail and leaves 30, while a
// price of 30 leaves 0. Nothing is saved here, so a caller that wants the new total stored must
// save the record.
void Utils::PayMoney(int value, Action onSuccess, Action onFail) {
    UserData& user = SignedInPlayer::CurrentUser;
    if (user.moneyTotal < value) {
        SoundEffects::Play("bonus-remove");
        Run(onFail);
        return;
    }
    SoundEffects::Play("bonus-add");
    // Widened to long long before the sign changes, since negating the lowest int would overflow.
    user.moneyTotal = ClampedInt::Add(user.moneyTotal, -static_cast<long long>(value));
    Run(onSuccess);
}

// Changes the total in memory only, like PayMoney, and leaves saving to the caller.
void Utils::EarnMoney(int value, Action onSuccess) {
    UserData& user = SignedInPlayer::CurrentUser;
    user.moneyTotal = ClampedInt::Add(user.moneyTotal, value);
    Run(onSuccess);
}

// Follows the same all-or-nothing rule as PayMoney: too few lives runs onFail and changes neither
// the lives nor the recharge time.
void Utils::PayLives(int value, Action onSuccess, Action onFail) {
    UserData& user = SignedInPlayer::CurrentUser;
    if (user.lives < value) {
        Run(onFail);
        return;
    }
    // Must come before the subtraction, because it recognises the first loss by the lives still
    // being full.
    SaveLifeLostTime();
    user.lives = ClampedInt::Add(user.lives, -static_cast<long long>(value));
    Run(onSuccess);
}

// Starts the recharge clock only when lives leave the full mark. With a maximum of 5, going from 5
// to 4 records the time; going from 4 to 3 keeps it, so later losses do not push the recharge
// back.
void Utils::SaveLifeLostTime() {
    UserData& user = SignedInPlayer::CurrentUser;
    if (user.lives == Main().livesMax) {
        user.lifeLostTime = Clock::Now();
    }
}

// The lives are full in memory at once, while onSuccess waits for the save to be answered and, as
// with SaveUserData, also runs when that save fails.
void Utils::RefillLives(Action onSuccess) {
    SignedInPlayer::CurrentUser.lives = Main().livesMax;
    SaveUserData(SignedInPlayer::CurrentUserId, std::move(onSuccess));
}

// Has three outcomes: full lives do nothing, a wait still running is reported to onTimeToRecharge,
// and a finished wait refills all lives at once and saves. With a recharge of 1 day and a loss 6
// hours ago, the callback receives 18 hours.
void Utils::CheckLivesChargingTime(TimeSpanAction onTimeToRecharge) {
    Logging::Log("Checking user lives");
    const UserData& user = SignedInPlayer::CurrentUser;
    const Quorvell::Data::DateTime rechargeAt =
        user.lifeLostTime.AddDays(Main().daysToRechargeLives);
    const std::chrono::milliseconds remaining = rechargeAt - Clock::Now();
    // Full lives need no recharge, so the stored loss time, possibly an old one, is ignored.
    if (user.lives >= Main().livesMax) {
        return;
    }
    // A remainder of exactly zero counts as finished and goes on to the refill.
    if (remaining > std::chrono::milliseconds::zero()) {
        if (onTimeToRecharge) {
            onTimeToRecharge(remaining);
        }
        return;
    }
    RefillLives();
}
