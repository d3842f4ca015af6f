/*
 * Converts one tutorial panel to and from a JSON object.
 */
#include "game/data/panel_data.h"

namespace Quorvell::Data {

PanelData PanelData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    // selector starts at -1 here, not 0, because 0 would already point at a marker.
    PanelData p;
    Json::ReadField(j, "text", p.text);
    Json::ReadField(j, "cta", p.cta);
    Json::ReadField(j, "selector", p.selector);
    return p;
}

nlohmann::json PanelData::ToJson() const {
    return {{"text", Json::WriteValue(text)},
            {"cta", Json::WriteValue(cta)},
            {"selector", Json::WriteValue(selector)}};
}

}  // namespace Quorvell::Data
