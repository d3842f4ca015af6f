#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/json_fields.h"
#include "game/data/transform_data.h"

namespace Quorvell::Data {

/// Movement of a level object or a gate generator. A new record has nothing set.
struct TranslationData {
    std::vector<TransformData> destinations;  ///< path points (posX, posY only); empty: no path
    std::vector<float> force;                 ///< value list: movement speed; empty means 0
    float directionZ = 0.0f;                  ///< direction of free movement, degrees
    bool loop = false;                        ///< the editor's loop toggle; read by no mission code
    bool fromOutside = false;                 ///< enters from the nearest edge of the screen

    /// `force[0]` when `force` has entries, else 0: whether the object moves at all (> 0).
    float Force() const;

    static TranslationData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const TranslationData&, const TranslationData&) = default;
};
QUORVELL_DATA_JSON_ADL(TranslationData)

}  // namespace Quorvell::Data
