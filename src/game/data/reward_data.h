#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// A reward: mission rewards by number of landings (`MainData.rewards`) and editor
/// rewards looked up by name (`EditorData.rewards`, "publish").
struct RewardData {
    std::string name;  ///< label; only `EditorData.rewards` is searched by it
    int medals = 0;    ///< medals granted
    int money = 0;     ///< money granted (mission rewards scale it by the level's fail ratio)

    static RewardData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(RewardData)

}  // namespace Quorvell::Data
