#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/editor_object_data.h"
#include "game/data/json_fields.h"
#include "game/data/panel_data.h"
#include "game/data/reward_data.h"

namespace Quorvell::Data {

/// Level editor settings.
struct EditorData {
    int pathPointsMax = 0;            ///< path points per object (the limit is this plus one)
    float degreesShowTime = 0.0f;     ///< seconds the rotation-degree display stays visible
    int missionNameMinChars = 0;      ///< fewest characters of a publishable title
    int objectsMax = 0;               ///< copied into a new user's `levelObjectsMax`
    int totalMemoryMax = 0;           ///< highest memory a level can reach by purchases
    int memoryPrice = 0;              ///< money per purchase of one memory unit
    int levelsMax = 0;                ///< copied into a new user's `editorLevelsMax`
    std::vector<RewardData> rewards;  ///< looked up by name; "publish" is granted on publishing
    std::vector<EditorObjectData> objects;  ///< the palette, in palette order
    int tutorialVersion = 0;          ///< the tutorial runs when it differs from the stored one
    std::vector<PanelData> tutorial;  ///< the tutorial's panels in order

    static EditorData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(EditorData)

}  // namespace Quorvell::Data
