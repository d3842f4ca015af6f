/*
 * Converts the ship's settings to and from a JSON object, with the fuel tank nested under its own
 * key.
 */
#include "game/data/spaceship_data.h"

namespace Quorvell::Data {

SpaceshipData SpaceshipData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    SpaceshipData s;
    Json::ReadField(j, "speed", s.speed);
    // scale and startingPosition are lists, and no entry count is enforced in this method, so code
    // that indexes them has to look at the size first.
    Json::ReadField(j, "scale", s.scale);
    Json::ReadField(j, "startingPosition", s.startingPosition);
    Json::ReadField(j, "targetDistance", s.targetDistance);
    Json::ReadField(j, "initialMove", s.initialMove);
    Json::ReadField(j, "fuel", s.fuel);
    Json::ReadField(j, "bonusesMax", s.bonusesMax);
    return s;
}

nlohmann::json SpaceshipData::ToJson() const {
    return {{"speed", Json::WriteValue(speed)},
            {"scale", Json::WriteValue(scale)},
            {"startingPosition", Json::WriteValue(startingPosition)},
            {"targetDistance", Json::WriteValue(targetDistance)},
            {"initialMove", Json::WriteValue(initialMove)},
            {"fuel", Json::WriteValue(fuel)},
            {"bonusesMax", Json::WriteValue(bonusesMax)}};
}

}  // namespace Quorvell::Data
