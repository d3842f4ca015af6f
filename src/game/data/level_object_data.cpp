/*
 * Builds one placed object or converts it to and from JSON, including its nested movement and
 * type-specific parts. The two-argument constructor sets the type and name and leaves the rest at
 * the struct's defaults, the same state from which reading starts. The id's uniqueness and the
 * target of childOf are not checked here.
 */
#include "game/data/level_object_data.h"

#include <utility>

namespace Quorvell::Data {

LevelObjectData::LevelObjectData(std::string type, std::string id)
    : type(std::move(type)), id(std::move(id)) {}

LevelObjectData LevelObjectData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    LevelObjectData o;
    Json::ReadField(j, "type", o.type);
    Json::ReadField(j, "id", o.id);
    Json::ReadField(j, "disabled", o.disabled);
    Json::ReadField(j, "childOf", o.childOf);
    Json::ReadField(j, "timer", o.timer);
    Json::ReadField(j, "transform", o.transform);
    Json::ReadField(j, "spawns", o.spawns);
    Json::ReadField(j, "keepEnabled", o.keepEnabled);
    // A null for the whole key leaves the list empty, but a null inside the list is an error.
    Json::ReadField(j, "initialDelay", o.initialDelay);
    Json::ReadField(j, "respawnDelay", o.respawnDelay);
    Json::ReadField(j, "translation", o.translation);
    Json::ReadField(j, "rotation", o.rotation);
    Json::ReadField(j, "switchData", o.switchData);
    Json::ReadField(j, "gateData", o.gateData);
    return o;
}

// Unset rotation, switchData and gateData are written as null rather than left out, unlike a
// level's proof; reading turns that null back into not set.
nlohmann::json LevelObjectData::ToJson() const {
    return {{"type", Json::WriteValue(type)},
            {"id", Json::WriteValue(id)},
            {"disabled", Json::WriteValue(disabled)},
            {"childOf", Json::WriteValue(childOf)},
            {"timer", Json::WriteValue(timer)},
            {"transform", Json::WriteValue(transform)},
            {"spawns", Json::WriteValue(spawns)},
            {"keepEnabled", Json::WriteValue(keepEnabled)},
            {"initialDelay", Json::WriteValue(initialDelay)},
            {"respawnDelay", Json::WriteValue(respawnDelay)},
            {"translation", Json::WriteValue(translation)},
            {"rotation", Json::WriteValue(rotation)},
            {"switchData", Json::WriteValue(switchData)},
            {"gateData", Json::WriteValue(gateData)}};
}

}  // namespace Quorvell::Data
