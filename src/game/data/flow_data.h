#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/json_fields.h"
#include "game/data/message_data.h"

namespace Quorvell::Data {

/// One training's messages.
struct FlowData {
    /// The training's message flows in order; each inner list is one flow, in display order.
    std::vector<std::vector<MessageData>> flows;

    static FlowData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(FlowData)

}  // namespace Quorvell::Data
