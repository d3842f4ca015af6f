#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// Rotation between angles of a level object.
struct RotationData {
    float speed = 0.0f;                 ///< interpolation factor per second toward the target angle
    float angleOffset = 0.0f;           ///< degrees under which the target counts as reached
    std::vector<float> rotationAngles;  ///< target angles, degrees; the editor writes two

    static RotationData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const RotationData&, const RotationData&) = default;
};
QUORVELL_DATA_JSON_ADL(RotationData)

}  // namespace Quorvell::Data
