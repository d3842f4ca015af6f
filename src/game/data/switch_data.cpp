/*
 * Converts a switch's target to and from a JSON object with the single key id.
 */
#include "game/data/switch_data.h"

namespace Quorvell::Data {

SwitchData SwitchData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    SwitchData s;
    Json::ReadField(j, "id", s.id);
    return s;
}

nlohmann::json SwitchData::ToJson() const {
    return {{"id", Json::WriteValue(id)}};
}

}  // namespace Quorvell::Data
