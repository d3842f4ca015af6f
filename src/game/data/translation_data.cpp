/*
 * Converts a movement record to and from JSON and reduces its force list to one speed. That speed
 * is computed on each call and has no key of its own; ToJson writes the full list.
 */
#include "game/data/translation_data.h"

#include "game/data/value_list.h"

namespace Quorvell::Data {

float TranslationData::Force() const {
    // A range is not drawn: [2, 5] gives 2.
    return ValueList::First(force, 0.0f);
}

TranslationData TranslationData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    TranslationData t;
    Json::ReadField(j, "destinations", t.destinations);
    Json::ReadField(j, "force", t.force);
    Json::ReadField(j, "directionZ", t.directionZ);
    Json::ReadField(j, "loop", t.loop);
    Json::ReadField(j, "fromOutside", t.fromOutside);
    return t;
}

nlohmann::json TranslationData::ToJson() const {
    return {{"destinations", Json::WriteValue(destinations)},
            {"force", Json::WriteValue(force)},
            {"directionZ", Json::WriteValue(directionZ)},
            {"loop", Json::WriteValue(loop)},
            {"fromOutside", Json::WriteValue(fromOutside)}};
}

}  // namespace Quorvell::Data
