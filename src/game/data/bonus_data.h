#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// A bonus a user holds.
struct BonusData {
    std::string id;    ///< the name of a `Const::Bonus` value
    int quantity = 0;  ///< units held

    BonusData() = default;
    BonusData(std::string id, int quantity);

    static BonusData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const BonusData&, const BonusData&) = default;
};
QUORVELL_DATA_JSON_ADL(BonusData)

}  // namespace Quorvell::Data
