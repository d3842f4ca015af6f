/*
 * Converts a whole level document to and from JSON, with its placed objects and optional proof.
 * Reading starts from a default record and overwrites what the document holds; the text form
 * parses first and then takes the same path. Values are not checked against one another here, for
 * example memoryUsed against memoryTotal.
 */
#include "game/data/level_data.h"

namespace Quorvell::Data {

LevelData LevelData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    LevelData l;
    Json::ReadField(j, "id", l.id);
    Json::ReadField(j, "author", l.author);
    Json::ReadField(j, "authorName", l.authorName);
    Json::ReadField(j, "title", l.title);
    Json::ReadField(j, "memoryUsed", l.memoryUsed);
    Json::ReadField(j, "memoryTotal", l.memoryTotal);
    Json::ReadField(j, "memoryAdded", l.memoryAdded);
    Json::ReadField(j, "winnings", l.winnings);
    Json::ReadField(j, "fails", l.fails);
    Json::ReadField(j, "isTraining", l.isTraining);
    Json::ReadField(j, "createdOn", l.createdOn);
    Json::ReadField(j, "updatedOn", l.updatedOn);
    // One faulty object fails the whole level, and the error's path gives its index, so the fifth
    // object is [4].
    Json::ReadField(j, "levelObjects", l.levelObjects);
    // A missing or null key leaves the proof unset.
    Json::ReadField(j, "proof", l.proof);
    return l;
}

nlohmann::json LevelData::ToJson() const {
    nlohmann::json j = {{"id", Json::WriteValue(id)},
                        {"author", Json::WriteValue(author)},
                        {"authorName", Json::WriteValue(authorName)},
                        {"title", Json::WriteValue(title)},
                        {"memoryUsed", Json::WriteValue(memoryUsed)},
                        {"memoryTotal", Json::WriteValue(memoryTotal)},
                        {"memoryAdded", Json::WriteValue(memoryAdded)},
                        {"winnings", Json::WriteValue(winnings)},
                        {"fails", Json::WriteValue(fails)},
                        {"isTraining", Json::WriteValue(isTraining)},
                        {"createdOn", Json::WriteValue(createdOn)},
                        {"updatedOn", Json::WriteValue(updatedOn)},
                        {"levelObjects", Json::WriteValue(levelObjects)}};
    // A level without a proof is stored as levels always were.
    if (proof) {
        // Unwrapping the optional inside this test leaves the key out when there is no proof;
        // passing the optional itself would store a null.
        j["proof"] = Json::WriteValue(*proof);
    }
    return j;
}

LevelData LevelData::FromJsonText(std::string_view text) {
    return Json::FromText<LevelData>(text);
}

}  // namespace Quorvell::Data
