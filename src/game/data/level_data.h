#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/date_time.h"
#include "game/data/json_fields.h"
#include "game/data/level_object_data.h"
#include "game/data/proof_data.h"

namespace Quorvell::Data {

/// A level, the document of `levels` and `trainingLevels`. A new record has
/// `levelObjects` empty and everything else zero, false or not set (date-times: the earliest).
struct LevelData {
    int id = 0;                                 ///< the level number; 0 until first published
    std::string author;                         ///< user id of the author
    std::string authorName;                     ///< the author's name when saved ("{author}")
    std::string title;                          ///< the level's title
    int memoryUsed = 0;                         ///< memory the level's objects take
    int memoryTotal = 0;                        ///< memory capacity without purchases
    int memoryAdded = 0;                        ///< memory bought for this level
    int winnings = 0;                           ///< missions completed on this level
    int fails = 0;                              ///< missions failed on this level
    bool isTraining = false;                    ///< a training level
    DateTime createdOn;                         ///< first publication
    DateTime updatedOn;                         ///< last publication
    std::vector<LevelObjectData> levelObjects;  ///< the placed objects, in saved order
    std::optional<ProofData> proof;             ///< the landing that proves it winnable

    static LevelData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
    /// Parses a level document's JSON text; throws DataError.
    static LevelData FromJsonText(std::string_view text);

    friend bool operator==(const LevelData&, const LevelData&) = default;
};
QUORVELL_DATA_JSON_ADL(LevelData)

}  // namespace Quorvell::Data
