/*
 * Reads one bonus's settings from a JSON object and writes them back under the same twelve keys,
 * each spelled like its member.
 */
#include "game/data/bonus_settings_data.h"

namespace Quorvell::Data {

// Fills a default-constructed local field by field after the shape check, so an exception on the
// way leaves the caller without a half-read record.
BonusSettingsData BonusSettingsData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    BonusSettingsData b;
    Json::ReadField(j, "id", b.id);
    Json::ReadField(j, "quantity", b.quantity);
    Json::ReadField(j, "price", b.price);
    Json::ReadField(j, "duration", b.duration);
    Json::ReadField(j, "disableDelay", b.disableDelay);
    Json::ReadField(j, "detectTargetAfter", b.detectTargetAfter);
    Json::ReadField(j, "targetDistance", b.targetDistance);
    Json::ReadField(j, "scale", b.scale);
    Json::ReadField(j, "scaleFactor", b.scaleFactor);
    Json::ReadField(j, "speed", b.speed);
    Json::ReadField(j, "speedMultiplier", b.speedMultiplier);
    Json::ReadField(j, "increment", b.increment);
    return b;
}

// The fields that no operation reads are written too, so a record that is read and written again
// keeps them. A new member needs an entry here and one in FromJson.
nlohmann::json BonusSettingsData::ToJson() const {
    return {{"id", Json::WriteValue(id)},
            {"quantity", Json::WriteValue(quantity)},
            {"price", Json::WriteValue(price)},
            {"duration", Json::WriteValue(duration)},
            {"disableDelay", Json::WriteValue(disableDelay)},
            {"detectTargetAfter", Json::WriteValue(detectTargetAfter)},
            {"targetDistance", Json::WriteValue(targetDistance)},
            {"scale", Json::WriteValue(scale)},
            {"scaleFactor", Json::WriteValue(scaleFactor)},
            {"speed", Json::WriteValue(speed)},
            {"speedMultiplier", Json::WriteValue(speedMultiplier)},
            {"increment", Json::WriteValue(increment)}};
}

}  // namespace Quorvell::Data
