/*
 * Converts a rotation to and from a JSON object; the angles are handled as one list, and neither
 * method sorts them, wraps them or requires two of them.
 */
#include "game/data/rotation_data.h"

namespace Quorvell::Data {

RotationData RotationData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    RotationData r;
    Json::ReadField(j, "speed", r.speed);
    Json::ReadField(j, "angleOffset", r.angleOffset);
    Json::ReadField(j, "rotationAngles", r.rotationAngles);
    return r;
}

nlohmann::json RotationData::ToJson() const {
    return {{"speed", Json::WriteValue(speed)},
            {"angleOffset", Json::WriteValue(angleOffset)},
            {"rotationAngles", Json::WriteValue(rotationAngles)}};
}

}  // namespace Quorvell::Data
