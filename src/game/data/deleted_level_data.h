#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/date_time.h"
#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// The marker of a freed level number, the document of `deletedLevels`.
struct DeletedLevelData {
    std::string author;  ///< user id of the level's author
    DateTime deletedOn;  ///< the withdrawal; freed numbers are reused oldest first

    static DeletedLevelData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const DeletedLevelData&, const DeletedLevelData&) = default;
};
QUORVELL_DATA_JSON_ADL(DeletedLevelData)

}  // namespace Quorvell::Data
