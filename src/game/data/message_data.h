#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// One message of a training flow.
struct MessageData {
    std::string text;  ///< a translation key; a key without translation is shown as it is

    static MessageData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(MessageData)

}  // namespace Quorvell::Data
