#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// Settings of one bonus; `id` is the name of a `Const::Bonus` value.
/// Several fields are declared by the format but read by no operation (noted below).
struct BonusSettingsData {
    std::string id;             ///< "fuel", "cannon", "missile", "invisibility", "turbo", "barrier"
    int quantity = 0;           ///< units one purchase gives
    int price = 0;              ///< money per purchase of `quantity` units
    float duration = 0.0f;      ///< seconds of the barrier's timer bar (read for "barrier")
    float disableDelay = 0.0f;  ///< declared; not read
    float detectTargetAfter = 0.0f;  ///< declared; not read
    float targetDistance = 0.0f;     ///< declared; not read
    std::vector<float> scale;        ///< declared; not read
    float scaleFactor = 0.0f;        ///< ship scale factor when the barrier reads its settings
    float speed = 0.0f;              ///< declared; not read
    float speedMultiplier = 0.0f;    ///< added to the ship's speed multiplier per turbo use
    float increment = 0.0f;          ///< percent of a full tank one fuel bonus adds (truncated)

    static BonusSettingsData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
QUORVELL_DATA_JSON_ADL(BonusSettingsData)

}  // namespace Quorvell::Data
