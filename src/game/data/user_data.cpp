/*
 * Builds user records and converts them to and from JSON. FromJson fills the members through
 * Json::ReadField, except for the role, which goes through the stricter RoleOf because it grants
 * rights. ToJson writes the role back as a plain integer, the form that RoleOf accepts.
 */
#include "game/data/user_data.h"

#include <cstdint>
#include <utility>

namespace Quorvell::Data {

// The parameters share their names with the members: in name(std::move(name)) the outer name is
// the member and the inner one the parameter. Members not listed keep their header defaults.
UserData::UserData(std::string name, std::string signInMethod, DateTime createdOn)
    : name(std::move(name)), signInMethod(std::move(signInMethod)), createdOn(createdOn) {}

namespace {

// The role grants rights, so it has one form only, the one the server accepts and reads: a
// JSON whole number from 0 to 2^31 - 1. Anything else (1.0, "1", -1) is no role at all.
Roles RoleOf(const nlohmann::json& j) {
    const auto role = j.find("role");
    if (role == j.end() || !role->is_number_integer()) {
        return Roles::None;
    }
    // The JSON library keeps signed and unsigned integers apart, so each is compared in its own
    // type; an unsigned value above the signed 64-bit range could otherwise turn negative. The
    // test also has to precede the cast: 4294967297 narrowed to 32 bits would be 1, which is
    // Admin, but here it gives None.
    const bool fits = role->is_number_unsigned() ? role->get<std::uint64_t>() <= INT32_MAX
                                                 : role->get<std::int64_t>() >= 0 &&
                                                       role->get<std::int64_t>() <= INT32_MAX;
    // Just the range is checked, not the bits: 3 is Admin and Tester together, and 4 is kept
    // although no role is named for it.
    return fits ? static_cast<Roles>(role->get<std::int64_t>()) : Roles::None;
}

}  // namespace

UserData UserData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    UserData u;
    Json::ReadField(j, "name", u.name);
    Json::ReadField(j, "signInMethod", u.signInMethod);
    Json::ReadField(j, "createdOn", u.createdOn);
    Json::ReadField(j, "bonusesEquipped", u.bonusesEquipped);
    Json::ReadField(j, "currentMissionId", u.currentMissionId);
    Json::ReadField(j, "lives", u.lives);
    Json::ReadField(j, "lifeLostTime", u.lifeLostTime);
    Json::ReadField(j, "medalsToday", u.medalsToday);
    Json::ReadField(j, "medalsTotal", u.medalsTotal);
    Json::ReadField(j, "moneyTotal", u.moneyTotal);
    Json::ReadField(j, "missionsCompleted", u.missionsCompleted);
    Json::ReadField(j, "missionsFailed", u.missionsFailed);
    Json::ReadField(j, "missionsCreated", u.missionsCreated);
    Json::ReadField(j, "editorLevelsMax", u.editorLevelsMax);
    Json::ReadField(j, "levelObjectsMax", u.levelObjectsMax);
    // An unacceptable role does not throw; the user loads with Roles::None and the other fields
    // intact.
    u.role = RoleOf(j);
    return u;
}

nlohmann::json UserData::ToJson() const {
    return {{"name", Json::WriteValue(name)},
            {"signInMethod", Json::WriteValue(signInMethod)},
            {"createdOn", Json::WriteValue(createdOn)},
            {"bonusesEquipped", Json::WriteValue(bonusesEquipped)},
            {"currentMissionId", Json::WriteValue(currentMissionId)},
            {"lives", Json::WriteValue(lives)},
            {"lifeLostTime", Json::WriteValue(lifeLostTime)},
            {"medalsToday", Json::WriteValue(medalsToday)},
            {"medalsTotal", Json::WriteValue(medalsTotal)},
            {"moneyTotal", Json::WriteValue(moneyTotal)},
            {"missionsCompleted", Json::WriteValue(missionsCompleted)},
            {"missionsFailed", Json::WriteValue(missionsFailed)},
            {"missionsCreated", Json::WriteValue(missionsCreated)},
            {"editorLevelsMax", Json::WriteValue(editorLevelsMax)},
            {"levelObjectsMax", Json::WriteValue(levelObjectsMax)},
            {"role", Json::WriteValue(static_cast<int>(role))}};
}

UserData UserData::FromJsonText(std::string_view text) {
    return Json::FromText<UserData>(text);
}

}  // namespace Quorvell::Data
