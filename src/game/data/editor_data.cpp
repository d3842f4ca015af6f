/*
 * Converts the level editor settings to and from JSON, one key per field. Reading and writing name
 * the same keys, so a new field has to be added to both or it is lost on a round trip.
 */
#include "game/data/editor_data.h"

namespace Quorvell::Data {

EditorData EditorData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    // The fields fill a local record, so a fault leaves by exception and no half-read settings
    // reach the caller.
    EditorData e;
    Json::ReadField(j, "pathPointsMax", e.pathPointsMax);
    Json::ReadField(j, "degreesShowTime", e.degreesShowTime);
    Json::ReadField(j, "missionNameMinChars", e.missionNameMinChars);
    Json::ReadField(j, "objectsMax", e.objectsMax);
    Json::ReadField(j, "totalMemoryMax", e.totalMemoryMax);
    Json::ReadField(j, "memoryPrice", e.memoryPrice);
    Json::ReadField(j, "levelsMax", e.levelsMax);
    Json::ReadField(j, "rewards", e.rewards);
    Json::ReadField(j, "objects", e.objects);
    Json::ReadField(j, "tutorialVersion", e.tutorialVersion);
    Json::ReadField(j, "tutorial", e.tutorial);
    return e;
}

nlohmann::json EditorData::ToJson() const {
    // A braced list of pairs that start with a string becomes a JSON object rather than an array.
    return {{"pathPointsMax", Json::WriteValue(pathPointsMax)},
            {"degreesShowTime", Json::WriteValue(degreesShowTime)},
            {"missionNameMinChars", Json::WriteValue(missionNameMinChars)},
            {"objectsMax", Json::WriteValue(objectsMax)},
            {"totalMemoryMax", Json::WriteValue(totalMemoryMax)},
            {"memoryPrice", Json::WriteValue(memoryPrice)},
            {"levelsMax", Json::WriteValue(levelsMax)},
            {"rewards", Json::WriteValue(rewards)},
            {"objects", Json::WriteValue(objects)},
            {"tutorialVersion", Json::WriteValue(tutorialVersion)},
            {"tutorial", Json::WriteValue(tutorial)}};
}

}  // namespace Quorvell::Data
