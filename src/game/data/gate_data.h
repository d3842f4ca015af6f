#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/generator_data.h"
#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// A gate's two ends. A working gate has exactly two entries (0 and 1 are read).
struct GateData {
    std::vector<GeneratorData> generators;  ///< the gate's ends, in order; empty for a new record

    static GateData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const GateData&, const GateData&) = default;
};
QUORVELL_DATA_JSON_ADL(GateData)

}  // namespace Quorvell::Data
