/*
 * Converts the mission settings to and from a JSON object, with the ship, bonuses, object types
 * and training flows nested under keys of their own.
 */
#include "game/data/mission_data.h"

namespace Quorvell::Data {

MissionData MissionData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    MissionData m;
    Json::ReadField(j, "landings", m.landings);
    Json::ReadField(j, "spaceship", m.spaceship);
    Json::ReadField(j, "bonusSettings", m.bonusSettings);
    Json::ReadField(j, "objectsSettings", m.objectsSettings);
    Json::ReadField(j, "trainingMessages", m.trainingMessages);
    return m;
}

nlohmann::json MissionData::ToJson() const {
    // A new member needs its key both here and in FromJson to survive a round trip.
    return {{"landings", Json::WriteValue(landings)},
            {"spaceship", Json::WriteValue(spaceship)},
            {"bonusSettings", Json::WriteValue(bonusSettings)},
            {"objectsSettings", Json::WriteValue(objectsSettings)},
            {"trainingMessages", Json::WriteValue(trainingMessages)}};
}

}  // namespace Quorvell::Data
