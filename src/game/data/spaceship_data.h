#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/fuel_data.h"
#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// The player's ship, read once per mission.
struct SpaceshipData {
    float speed = 0.0f;                   ///< flying speed, world units per second
    std::vector<float> scale;             ///< one value: both axes; two: x then y (z is 1)
    std::vector<float> startingPosition;  ///< x and y of the launch point, world units
    float targetDistance = 0.0f;          ///< distance at which an arrow counts as reached
    float initialMove = 0.0f;             ///< entry flight goes to (0, starting y + initialMove)
    FuelData fuel;                        ///< the fuel tank
    int bonusesMax = 0;                   ///< bonus slots the ship can equip

    static SpaceshipData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(SpaceshipData)

}  // namespace Quorvell::Data
