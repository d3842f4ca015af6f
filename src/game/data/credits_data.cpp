/*
 * Turns one credits line into a JSON object with the keys "key" and "value", and back again.
 */
#include "game/data/credits_data.h"

namespace Quorvell::Data {

CreditsData CreditsData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    CreditsData c;
    Json::ReadField(j, "key", c.key);
    Json::ReadField(j, "value", c.value);
    return c;
}

nlohmann::json CreditsData::ToJson() const {
    return {{"key", Json::WriteValue(key)}, {"value", Json::WriteValue(value)}};
}

}  // namespace Quorvell::Data
