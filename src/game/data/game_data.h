#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "game/data/credits_data.h"
#include "game/data/editor_data.h"
#include "game/data/json_fields.h"
#include "game/data/main_data.h"
#include "game/data/mission_data.h"

namespace Quorvell::Data {

/// The root of `data.json`: all tuning of the game.
struct GameData {
    MainData main;                     ///< lives, sign-in buttons, rewards, starting money
    MissionData mission;               ///< gameplay settings
    EditorData editor;                 ///< level editor settings
    std::vector<CreditsData> credits;  ///< lines of the credits screen, in display order

    static GameData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
    /// Parses the text of `data.json`; throws DataError (the parser's message or a shape fault).
    static GameData FromJsonText(std::string_view text);
};
QUORVELL_DATA_JSON_ADL(GameData)

}  // namespace Quorvell::Data
