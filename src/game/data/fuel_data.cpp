/*
 * Converts the fuel settings to and from JSON. The values are whole numbers: 100.0 is read as 100,
 * while 0.5 throws a DataError whose path names the key.
 */
#include "game/data/fuel_data.h"

namespace Quorvell::Data {

FuelData FuelData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    FuelData f;
    Json::ReadField(j, "total", f.total);
    Json::ReadField(j, "fuelOnLanding", f.fuelOnLanding);
    Json::ReadField(j, "consumption", f.consumption);
    Json::ReadField(j, "lowLevel", f.lowLevel);
    return f;
}

nlohmann::json FuelData::ToJson() const {
    return {{"total", Json::WriteValue(total)},
            {"fuelOnLanding", Json::WriteValue(fuelOnLanding)},
            {"consumption", Json::WriteValue(consumption)},
            {"lowLevel", Json::WriteValue(lowLevel)}};
}

}  // namespace Quorvell::Data
