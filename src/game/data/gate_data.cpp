/*
 * Reads and writes a gate's ends as an array, in order; their number is not checked on reading.
 */
#include "game/data/gate_data.h"

namespace Quorvell::Data {

GateData GateData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    GateData g;
    Json::ReadField(j, "generators", g.generators);
    return g;
}

nlohmann::json GateData::ToJson() const {
    return {{"generators", Json::WriteValue(generators)}};
}

}  // namespace Quorvell::Data
