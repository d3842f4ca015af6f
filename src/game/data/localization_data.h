#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// The root of `localization.json`: all texts of the game by locale and key.
struct LocalizationData {
    /// Translation key to text, for one locale.
    using Table = std::map<std::string, std::string>;

    /// Locale code ("en", "it") to its table.
    std::map<std::string, Table> t;

    static LocalizationData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
    /// Parses the text of `localization.json`; throws DataError.
    static LocalizationData FromJsonText(std::string_view text);
};
QUORVELL_DATA_JSON_ADL(LocalizationData)

}  // namespace Quorvell::Data
