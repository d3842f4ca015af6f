/*
 * Converts the global settings between a struct and a JSON object in which every key has the same
 * name as its member.
 */
#include "game/data/main_data.h"

namespace Quorvell::Data {

MainData MainData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    MainData m;
    Json::ReadField(j, "daysToRechargeLives", m.daysToRechargeLives);
    Json::ReadField(j, "maxLevelLoadingAttempts", m.maxLevelLoadingAttempts);
    Json::ReadField(j, "livesMax", m.livesMax);
    Json::ReadField(j, "signinMethods", m.signinMethods);
    Json::ReadField(j, "rewards", m.rewards);
    Json::ReadField(j, "moneyAtStart", m.moneyAtStart);
    return m;
}

// Each key has to stay spelled as in FromJson: a setting renamed here alone would be written under
// a name that reading never looks up.
nlohmann::json MainData::ToJson() const {
    return {{"daysToRechargeLives", Json::WriteValue(daysToRechargeLives)},
            {"maxLevelLoadingAttempts", Json::WriteValue(maxLevelLoadingAttempts)},
            {"livesMax", Json::WriteValue(livesMax)},
            {"signinMethods", Json::WriteValue(signinMethods)},
            {"rewards", Json::WriteValue(rewards)},
            {"moneyAtStart", Json::WriteValue(moneyAtStart)}};
}

}  // namespace Quorvell::Data
