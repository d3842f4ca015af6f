/*
 * Converts a reward to and from a JSON object; the amounts are handled as stored, with no scaling
 * in either method.
 */
#include "game/data/reward_data.h"

namespace Quorvell::Data {

RewardData RewardData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    RewardData r;
    Json::ReadField(j, "name", r.name);
    Json::ReadField(j, "medals", r.medals);
    Json::ReadField(j, "money", r.money);
    return r;
}

nlohmann::json RewardData::ToJson() const {
    return {{"name", Json::WriteValue(name)},
            {"medals", Json::WriteValue(medals)},
            {"money", Json::WriteValue(money)}};
}

}  // namespace Quorvell::Data
