/*
 * Reads and writes the root settings by handing each section to its own record class, so a deep
 * fault carries its whole path, such as editor, objects, then [0].
 */
#include "game/data/game_data.h"

namespace Quorvell::Data {

GameData GameData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    GameData g;
    Json::ReadField(j, "main", g.main);
    Json::ReadField(j, "mission", g.mission);
    Json::ReadField(j, "editor", g.editor);
    Json::ReadField(j, "credits", g.credits);
    return g;
}

nlohmann::json GameData::ToJson() const {
    return {{"main", Json::WriteValue(main)},
            {"mission", Json::WriteValue(mission)},
            {"editor", Json::WriteValue(editor)},
            {"credits", Json::WriteValue(credits)}};
}

// Syntax and shape faults both arrive as DataError.
GameData GameData::FromJsonText(std::string_view text) {
    return Json::FromText<GameData>(text);
}

}  // namespace Quorvell::Data
