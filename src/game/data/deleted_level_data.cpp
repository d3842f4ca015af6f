/*
 * Reads and writes the marker of a freed level number; a missing or null key leaves the author
 * empty or the time at its earliest.
 */
#include "game/data/deleted_level_data.h"

namespace Quorvell::Data {

DeletedLevelData DeletedLevelData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    DeletedLevelData d;
    Json::ReadField(j, "author", d.author);
    Json::ReadField(j, "deletedOn", d.deletedOn);
    return d;
}

nlohmann::json DeletedLevelData::ToJson() const {
    return {{"author", Json::WriteValue(author)}, {"deletedOn", Json::WriteValue(deletedOn)}};
}

}  // namespace Quorvell::Data
