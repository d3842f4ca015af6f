#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// Timing and colours of one level-object type, looked up by `id`
/// equal to the type name; the first match wins.
struct ObjectsSettingsData {
    std::string id;               ///< level object type name ("gate", "sentinel", ...)
    float offTime = 0.0f;         ///< seconds an object stays off before it works again
    float alertTime = 0.0f;       ///< seconds an object stays in its alert state
    float normalHueShift = 0.0f;  ///< hue shift of a gate's generators (and editor icon if > 0)
    float alertHueShift = 0.0f;   ///< hue shift of a gate's generators while alerting
    std::string normalColor;      ///< HTML colour ("#RRGGBB", "#RRGGBBAA" or a name); empty: none
    std::string alertColor;       ///< the alert colour, same form

    static ObjectsSettingsData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(ObjectsSettingsData)

}  // namespace Quorvell::Data
