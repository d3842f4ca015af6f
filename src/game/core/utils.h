#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/flow_data.h"
#include "game/data/level_data.h"
#include "game/data/user_data.h"
#include "services/common/service_error.h"
#include "services/docdb/document_reference.h"

/// The operations every scene needs on the signed-in player and on stored levels: the player's
/// record in `users`, loading a level for play, the freed level numbers, money, lives, and a few
/// questions about the player. It keeps no state: it works on `AuthManager::CurrentUser` and
/// `AuthManager::CurrentUserId`, `DataManager::GameData` and `GameManager::LevelData`, over
/// `services::DocumentStore::DefaultInstance()`.
///
/// Money and lives change in memory only; they reach the database when the whole record is
/// written with SaveUserData (overwrite, no merge). Every database result arrives on the main
/// thread before its continuation runs. A failed database call (no store, no connection, a
/// document that cannot be read) is written to the engine's error log and passed to the
/// optional `onFailed` action; it never throws. Main thread only.
class Utils {
public:
    /// The field by which freed level numbers are ordered ("deletedOn").
    static constexpr const char* FIELD_DELETED_LEVEL_TIMESTAMP = "deletedOn";
    /// The level's count of completed missions ("winnings").
    static constexpr const char* FIELD_WINNINGS = "winnings";
    /// The level's count of failed missions ("fails").
    static constexpr const char* FIELD_FAILS = "fails";

    /// An action without arguments; an empty one is skipped.
    using Action = std::function<void()>;
    /// What a failed database call hands on; an empty one is skipped.
    using FailureAction = std::function<void(const services::ServiceError&)>;
    /// Receives a count of documents.
    using IndexAction = std::function<void(int)>;
    /// Receives the reference of a document, or nothing.
    using ReferenceAction = std::function<void(const std::optional<services::DocumentReference>&)>;
    /// Receives the time left until the lives come back, milliseconds.
    using TimeSpanAction = std::function<void(std::chrono::milliseconds)>;

    // The player's record.

    /// Writes `AuthManager::CurrentUser` whole as document `userId` of `users`. When the write
    /// has ended, whatever its outcome, calls `onComplete`; a failure is also logged and given
    /// to `onFailed` first.
    static void SaveUserData(const std::string& userId, Action onComplete = {},
                             FailureAction onFailed = {});
    /// How many SaveUserData writes have been sent and not answered yet (main thread only).
    static int RecordSavesInFlight();
    /// Reads document `userId` of `users`. When it exists: it becomes `AuthManager::CurrentUser`
    /// with `medalsToday` set to 0, its id `AuthManager::CurrentUserId`, then `onLoaded`. When it
    /// does not: `onNonExistentUser`. Nothing is written. A failed read, or a document that is no
    /// user record: `onFailed`, and the held record stays as it was.
    static void LoadUser(const std::string& userId, Action onLoaded = {},
                         Action onNonExistentUser = {}, FailureAction onFailed = {});
    /// A new player's record: `name`, `signInMethod` and `createdOn` = Clock::Now(); money
    /// `MainData.moneyAtStart`, `levelObjectsMax` = `EditorData.objectsMax`, `editorLevelsMax` =
    /// `EditorData.levelsMax` of `DataManager::GameData`; 0 lives and the earliest
    /// `lifeLostTime` (the first lives check refills them), no bonuses, role None.
    static Quorvell::Data::UserData NewUserData(const std::string& name,
                                                const std::string& signInMethod);
    /// Makes NewUserData(name, signInMethod) `AuthManager::CurrentUser` with `userId` as
    /// `AuthManager::CurrentUserId` and saves it (SaveUserData: `onComplete` when the write has
    /// ended, whatever its outcome; a failure goes to `onFailed` first). The local settings are
    /// the caller's (PlayerPrefsManager::Initialize).
    static void CreateUser(const std::string& userId, const std::string& name,
                           const std::string& signInMethod, Action onComplete = {},
                           FailureAction onFailed = {});
    /// True when the current player holds at least one bonus entry.
    static bool UserHasBonuses();
    /// True when the current player's role has the Admin bit.
    static bool isUserAdmin();

    // Levels.

    /// Reads the level `docRef`. When it exists: it becomes `GameManager::LevelData`, its id the
    /// player's `currentMissionId`, the record is saved and then the "Mission" scene is loaded.
    /// When it does not: `onNonExistentLevel`. A failed read, or a document that is no level:
    /// `onFailed`, and nothing changes.
    static void LoadLevel(const services::DocumentReference& docRef, Action onNonExistentLevel = {},
                          FailureAction onFailed = {});
    /// Counts the documents of `levels` and hands the count to `onIndexGet` (0 when empty).
    static void GetLastPublishedLevelIndex(IndexAction onIndexGet = {},
                                           FailureAction onFailed = {});
    /// Finds the number freed longest ago (`deletedLevels` by `deletedOn`, oldest first) and
    /// hands its reference to `onIndexGet`, or nothing when no number is free.
    static void GetLastDeletedLevelRef(ReferenceAction onIndexGet = {},
                                       FailureAction onFailed = {});
    /// Records the number of `levelData` as free: document `levelData.id` of `deletedLevels` with
    /// the author and Clock::Now(). `onComplete` runs when the write has ended, whatever its
    /// outcome. A level that was never published (`id` below 1) has no number to free: nothing
    /// is written and the refusal goes to `onFailed`.
    static void AddDeletedLevelId(const Quorvell::Data::LevelData& levelData,
                                  Action onComplete = {}, FailureAction onFailed = {});
    /// Adds one to the counter `field` (FIELD_WINNINGS or FIELD_FAILS) of the level `levelRef`
    /// in one atomic step of the store, so two players finishing the same level at once both
    /// count. `onComplete` runs when the write has ended, whatever its outcome.
    static void IncrementLevelCounter(const services::DocumentReference& levelRef,
                                      const std::string& field, Action onComplete = {},
                                      FailureAction onFailed = {});

    // Training.

    /// The number of trainings: the entries of `DataManager::GameData.mission.trainingMessages`.
    static int GetTrainingsTotal();
    /// True once `PlayerPrefsManager::TrainingsCompleted` reaches GetTrainingsTotal().
    static bool IsTrainingCompleted();
    /// The message keys of each flow of `flowData`, in order (one inner list per flow).
    static std::vector<std::vector<std::string>> FlowMessages(
        const Quorvell::Data::FlowData& flowData);
    /// Appends one flow per inner list of `flowData` to `messageBox.flows` (its `Messages` the
    /// texts in order), then asks the box to translate them (`TranslateAll`) and to set up one
    /// completion event per flow (`InitializeFlowEvents`). Works with the message box's own
    /// types, which it does not name.
    template <class MessageBoxType>
    static void FlowDataToMessages(const Quorvell::Data::FlowData& flowData,
                                   MessageBoxType& messageBox) {
        using FlowType = typename decltype(messageBox.flows)::value_type;
        for (auto& messages : FlowMessages(flowData)) {
            FlowType flow;
            flow.Messages = std::move(messages);
            messageBox.flows.push_back(std::move(flow));
        }
        messageBox.TranslateAll();
        messageBox.InitializeFlowEvents();
    }

    // Money and lives, in memory (the callers save).

    /// With at least `value` money (exactly `value` pays): plays "bonus-add", takes `value` and
    /// calls `onSuccess`. With less: plays "bonus-remove", changes nothing and calls `onFail`.
    static void PayMoney(int value, Action onSuccess = {}, Action onFail = {});
    /// Adds `value` money (no bound, no sound) and calls `onSuccess`.
    static void EarnMoney(int value, Action onSuccess = {});
    /// With at least `value` lives: SaveLifeLostTime(), takes `value` lives, calls `onSuccess`.
    /// With fewer: changes nothing and calls `onFail`.
    static void PayLives(int value, Action onSuccess = {}, Action onFail = {});
    /// With a full stock (`lives` equal to `MainData.livesMax`), sets `lifeLostTime` to now:
    /// only the first loss from a full stock starts the recharge period.
    static void SaveLifeLostTime();
    /// Sets `lives` to `MainData.livesMax` and saves the record; `onSuccess` when written.
    static void RefillLives(Action onSuccess = {});
    /// With fewer lives than `livesMax`: when the recharge instant (`lifeLostTime` plus
    /// `daysToRechargeLives` days) is still ahead, hands the time left to `onTimeToRecharge`;
    /// otherwise refills every life at once and saves the record. With a full stock: nothing.
    static void CheckLivesChargingTime(TimeSpanAction onTimeToRecharge = {});
};
