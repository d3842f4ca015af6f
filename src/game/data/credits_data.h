#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// One line of the credits screen.
struct CreditsData {
    std::string key;    ///< translation key of the credit's title
    std::string value;  ///< the credit's text, shown untranslated

    static CreditsData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(CreditsData)

}  // namespace Quorvell::Data
