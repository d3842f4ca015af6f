/*
 * Builds a bonus entry from the JSON keys "id" and "quantity" and writes it back under the same
 * two, so both directions must change together.
 */
#include "game/data/bonus_data.h"

#include <utility>

namespace Quorvell::Data {

BonusData::BonusData(std::string id, int quantity) : id(std::move(id)), quantity(quantity) {}

BonusData BonusData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    BonusData b;
    Json::ReadField(j, "id", b.id);
    Json::ReadField(j, "quantity", b.quantity);
    return b;
}

nlohmann::json BonusData::ToJson() const {
    return {{"id", Json::WriteValue(id)}, {"quantity", Json::WriteValue(quantity)}};
}

}  // namespace Quorvell::Data
