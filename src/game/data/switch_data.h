#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// A switch's target.
struct SwitchData {
    std::string id;  ///< the `LevelObjectData.id` of the object the switch toggles

    static SwitchData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const SwitchData&, const SwitchData&) = default;
};
QUORVELL_DATA_JSON_ADL(SwitchData)

}  // namespace Quorvell::Data
