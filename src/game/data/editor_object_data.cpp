/*
 * Converts one palette entry to and from JSON, keeping the defaults for keys that are missing or
 * null.
 */
#include "game/data/editor_object_data.h"

namespace Quorvell::Data {

EditorObjectData EditorObjectData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    EditorObjectData e;
    Json::ReadField(j, "type", e.type);
    Json::ReadField(j, "max", e.max);
    Json::ReadField(j, "parentable", e.parentable);
    Json::ReadField(j, "switchable", e.switchable);
    Json::ReadField(j, "disabledButtons", e.disabledButtons);
    // An array of any length loads, even an empty one, so code that takes the second width has to
    // check the size first.
    Json::ReadField(j, "scale", e.scale);
    return e;
}

nlohmann::json EditorObjectData::ToJson() const {
    return {{"type", Json::WriteValue(type)},
            {"max", Json::WriteValue(max)},
            {"parentable", Json::WriteValue(parentable)},
            {"switchable", Json::WriteValue(switchable)},
            {"disabledButtons", Json::WriteValue(disabledButtons)},
            {"scale", Json::WriteValue(scale)}};
}

}  // namespace Quorvell::Data
