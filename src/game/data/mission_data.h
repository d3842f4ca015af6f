#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/bonus_settings_data.h"
#include "game/data/flow_data.h"
#include "game/data/json_fields.h"
#include "game/data/objects_settings_data.h"
#include "game/data/spaceship_data.h"

namespace Quorvell::Data {

/// Mission (gameplay) settings.
struct MissionData {
    int landings = 0;                                  ///< ships per mission
    SpaceshipData spaceship;                           ///< the player's ship
    std::vector<BonusSettingsData> bonusSettings;      ///< one per bonus; order of slots and cards
    std::vector<ObjectsSettingsData> objectsSettings;  ///< one per object type with settings
    std::vector<FlowData> trainingMessages;            ///< one per training, in training order

    static MissionData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(MissionData)

}  // namespace Quorvell::Data
