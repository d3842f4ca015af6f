/*
 * Converts the translation tables to and from a JSON object whose single key is t; FromJsonText
 * hands raw text to the shared Json::FromText.
 */
#include "game/data/localization_data.h"

namespace Quorvell::Data {

LocalizationData LocalizationData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    LocalizationData l;
    Json::ReadField(j, "t", l.t);
    return l;
}

nlohmann::json LocalizationData::ToJson() const {
    return {{"t", Json::WriteValue(t)}};
}

LocalizationData LocalizationData::FromJsonText(std::string_view text) {
    return Json::FromText<LocalizationData>(text);
}

}  // namespace Quorvell::Data
