#pragma once

#include <nlohmann/json.hpp>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// The fleet's fuel tank.
struct FuelData {
    int total = 0;          ///< a full tank; the fuel bar's maximum and starting value
    int fuelOnLanding = 0;  ///< percent of `total` added after each landing
    int consumption = 0;    ///< fuel per consumption tick (0.1 s) at speed multiplier 1
    int lowLevel = 0;       ///< level below which the fuel bar warns

    static FuelData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(FuelData)

}  // namespace Quorvell::Data
