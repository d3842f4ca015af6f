/*
 * Converts one training message to and from a JSON object with the single key text.
 */
#include "game/data/message_data.h"

namespace Quorvell::Data {

MessageData MessageData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    MessageData m;
    Json::ReadField(j, "text", m.text);
    return m;
}

nlohmann::json MessageData::ToJson() const {
    return {{"text", Json::WriteValue(text)}};
}

}  // namespace Quorvell::Data
