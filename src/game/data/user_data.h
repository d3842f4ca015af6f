#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/bonus_data.h"
#include "game/data/date_time.h"
#include "game/data/json_fields.h"
#include "game/data/roles.h"

namespace Quorvell::Data {

/// A user, the document of `users`. A new record has `name` "" and
/// `bonusesEquipped` empty; everything else zero or not set (date-times: the earliest, so a
/// user who never lost a life holds the earliest `lifeLostTime`).
struct UserData {
    std::string name;                        ///< display name ("{username}")
    std::string signInMethod;                ///< a `Const::SignInMethods` name
    DateTime createdOn;                      ///< creation of the record
    std::vector<BonusData> bonusesEquipped;  ///< held bonuses, one per id, quantity above 0
    std::string currentMissionId;            ///< document id of the last level loaded for play
    int lives = 0;                           ///< lives left, 0 to `MainData.livesMax`
    DateTime lifeLostTime;                   ///< first life lost out of a full stock
    int medalsToday = 0;                     ///< medals since the record was last loaded
    int medalsTotal = 0;                     ///< all medals; the leaderboard ranks by it
    int moneyTotal = 0;                      ///< in-game money
    int missionsCompleted = 0;               ///< missions won
    int missionsFailed = 0;                  ///< missions lost
    int missionsCreated = 0;                 ///< levels kept by publishing and withdrawing
    int editorLevelsMax = 0;                 ///< most levels the user may have
    int levelObjectsMax = 0;                 ///< memory capacity of a new level in the editor
    Roles role = Roles::None;                ///< flag set, stored as its integer value

    UserData() = default;
    /// A user with these three values set on top of the defaults.
    UserData(std::string name, std::string signInMethod, DateTime createdOn);

    static UserData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
    /// Parses a user document's JSON text; throws DataError.
    static UserData FromJsonText(std::string_view text);

    friend bool operator==(const UserData&, const UserData&) = default;
};
QUORVELL_DATA_JSON_ADL(UserData)

}  // namespace Quorvell::Data
