/*
 * Builds one end of a gate from its two parts, or converts it to and from JSON.
 */
#include "game/data/generator_data.h"

#include <utility>

namespace Quorvell::Data {

// Inside the parentheses the names mean the parameters, which hide the members, so each move takes
// from the argument.
GeneratorData::GeneratorData(TransformData transform, TranslationData translation)
    : transform(std::move(transform)), translation(std::move(translation)) {}

GeneratorData GeneratorData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    GeneratorData g;
    Json::ReadField(j, "transform", g.transform);
    Json::ReadField(j, "translation", g.translation);
    return g;
}

nlohmann::json GeneratorData::ToJson() const {
    return {{"transform", Json::WriteValue(transform)},
            {"translation", Json::WriteValue(translation)}};
}

}  // namespace Quorvell::Data
