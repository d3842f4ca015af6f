/*
 * Converts the timing and colours of one object type to and from a JSON object. Colours are
 * handled as plain strings, so neither method tells a valid colour from an invalid one.
 */
#include "game/data/objects_settings_data.h"

namespace Quorvell::Data {

ObjectsSettingsData ObjectsSettingsData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    // Starts from the defaults in the header, zeros and empty strings, before the reads below fill
    // the members.
    ObjectsSettingsData o;
    Json::ReadField(j, "id", o.id);
    Json::ReadField(j, "offTime", o.offTime);
    Json::ReadField(j, "alertTime", o.alertTime);
    Json::ReadField(j, "normalHueShift", o.normalHueShift);
    Json::ReadField(j, "alertHueShift", o.alertHueShift);
    Json::ReadField(j, "normalColor", o.normalColor);
    Json::ReadField(j, "alertColor", o.alertColor);
    return o;
}

nlohmann::json ObjectsSettingsData::ToJson() const {
    return {{"id", Json::WriteValue(id)},
            {"offTime", Json::WriteValue(offTime)},
            {"alertTime", Json::WriteValue(alertTime)},
            {"normalHueShift", Json::WriteValue(normalHueShift)},
            {"alertHueShift", Json::WriteValue(alertHueShift)},
            {"normalColor", Json::WriteValue(normalColor)},
            {"alertColor", Json::WriteValue(alertColor)}};
}

}  // namespace Quorvell::Data
