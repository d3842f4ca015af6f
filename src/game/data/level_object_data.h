#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/gate_data.h"
#include "game/data/json_fields.h"
#include "game/data/rotation_data.h"
#include "game/data/switch_data.h"
#include "game/data/transform_data.h"
#include "game/data/translation_data.h"

namespace Quorvell::Data {

/// One placed object of a level. Both ways of creation give an empty
/// `transform` and an empty `translation`; everything else is zero, false or not set.
struct LevelObjectData {
    std::string type;                      ///< object type name
    std::string id;                        ///< the object's name, unique within its level
    bool disabled = false;                 ///< starts switched off (new switches: true)
    std::string childOf;                   ///< id of the carrying object; empty for none
    float timer = 0.0f;                    ///< seconds a switched state lasts; 0: no limit
    TransformData transform;               ///< placement
    int spawns = 0;                        ///< appearances in the mission; 0 or 1 means once
    bool keepEnabled = false;              ///< stays active out of the camera's view
    std::vector<float> initialDelay;       ///< value list, seconds before each appearance
    std::vector<float> respawnDelay;       ///< value list, seconds before a new appearance
    TranslationData translation;           ///< movement; always present
    std::optional<RotationData> rotation;  ///< not set for objects that do not rotate
    std::optional<SwitchData> switchData;  ///< set for a switch only
    std::optional<GateData> gateData;      ///< set for a gate only

    LevelObjectData() = default;
    /// An object of `type` named `id`.
    LevelObjectData(std::string type, std::string id);

    static LevelObjectData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const LevelObjectData&, const LevelObjectData&) = default;
};
QUORVELL_DATA_JSON_ADL(LevelObjectData)

}  // namespace Quorvell::Data
