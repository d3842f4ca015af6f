#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/json_fields.h"
#include "game/data/reward_data.h"

namespace Quorvell::Data {

/// Global settings: lives, sign-in buttons, rewards per mission, starting money.
struct MainData {
    float daysToRechargeLives = 0.0f;  ///< days (0.25 is six hours) until all lives come back
    int maxLevelLoadingAttempts = 0;   ///< random mission draws allowed to fail
    int livesMax = 0;                  ///< the full stock of lives
    std::vector<int> signinMethods;    ///< `Const::SignInMethods` values of the buttons to show
    std::vector<RewardData> rewards;   ///< entry n: reward for n landings; needs landings + 1
    int moneyAtStart = 0;              ///< money credited to a new user

    static MainData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(MainData)

}  // namespace Quorvell::Data
