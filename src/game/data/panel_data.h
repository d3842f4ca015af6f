#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// One panel of the editor tutorial.
struct PanelData {
    std::string text;   ///< translation key of the panel's content
    std::string cta;    ///< translation key of the panel's button
    int selector = -1;  ///< highlight marker to show; -1 (the default) or beyond the markers: none

    static PanelData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(PanelData)

}  // namespace Quorvell::Data
