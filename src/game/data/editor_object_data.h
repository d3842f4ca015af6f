#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// One entry of the editor's palette.
struct EditorObjectData {
    std::string type;                  ///< level object type name; skipped without a template
    int max = 0;                       ///< most objects of this type in one level; 0: no limit
    bool parentable = false;           ///< can be chosen as another object's parent
    bool switchable = false;           ///< can be chosen as a switch's target
    std::vector<int> disabledButtons;  ///< action buttons to hide; 1 also hides rotation display
    std::vector<float> scale;          ///< two or more: icon width, then width of placed copies

    static EditorObjectData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(EditorObjectData)

}  // namespace Quorvell::Data
