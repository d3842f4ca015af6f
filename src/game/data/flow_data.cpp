/*
 * Reads and writes the flows as an array of arrays, keeping the order of both levels.
 */
#include "game/data/flow_data.h"

namespace Quorvell::Data {

FlowData FlowData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    FlowData f;
    Json::ReadField(j, "flows", f.flows);
    return f;
}

nlohmann::json FlowData::ToJson() const {
    return {{"flows", Json::WriteValue(flows)}};
}

}  // namespace Quorvell::Data
