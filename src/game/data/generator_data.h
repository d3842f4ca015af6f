#pragma once

#include <nlohmann/json.hpp>

#include "game/data/json_fields.h"
#include "game/data/transform_data.h"
#include "game/data/translation_data.h"

namespace Quorvell::Data {

/// One end of a gate: its position and rotation, and its own path.
struct GeneratorData {
    TransformData transform;      ///< the generator's position and rotation
    TranslationData translation;  ///< the generator's own movement

    /// An empty transform and an empty translation.
    GeneratorData() = default;
    /// A generator made of both parts (copies; the editor builds it once they are final).
    GeneratorData(TransformData transform, TranslationData translation);

    static GeneratorData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const GeneratorData&, const GeneratorData&) = default;
};
QUORVELL_DATA_JSON_ADL(GeneratorData)

}  // namespace Quorvell::Data
