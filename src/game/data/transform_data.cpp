/*
 * Turns the value lists of a transform into single numbers and pairs, and back. The getters
 * compute from the lists on each call and leave them unchanged, while a setter replaces the whole
 * list, so a range held before is lost. The JSON methods work on the raw lists and draw nothing,
 * so ranges are saved as ranges.
 */
#include "game/data/transform_data.h"

namespace Quorvell::Data {

namespace {

Vector2 Pair(const std::vector<float>& list) {
    if (list.empty()) {
        return {0.0f, 0.0f};
    }
    return {list[0], list.size() > 1 ? list[1] : list[0]};
}

}  // namespace

Vector2 TransformData::Position(const RandomRange& random) const {
    // One empty list voids both axes: posX [5] with an empty posY gives (0, 0), not (5, 0).
    if (posX.empty() || posY.empty()) {
        return {0.0f, 0.0f};
    }
    // x is drawn before y; swapping the two would change the positions that a given random
    // sequence produces.
    const float x = ValueList::Draw(posX, random);
    const float y = ValueList::Draw(posY, random);
    return {x, y};
}

Vector2 TransformData::Position() const {
    return Position(ValueList::DefaultRandom());
}

void TransformData::SetPosition(Vector2 position) {
    // Cutting goes toward zero on both sides: 1.239 becomes 1.23 and -1.239 becomes -1.23.
    posX = {ValueList::TruncateTwoDecimals(position.x)};
    posY = {ValueList::TruncateTwoDecimals(position.y)};
}

float TransformData::Rotation() const {
    return ValueList::First(rotZ, 0.0f);
}

void TransformData::SetRotation(float degrees) {
    rotZ = {ValueList::TruncateTwoDecimals(degrees)};
}

Vector2 TransformData::ScaleX() const {
    return Pair(scaleX);
}

Vector2 TransformData::ScaleY() const {
    return Pair(scaleY);
}

void TransformData::SetScaleX(float first, float second) {
    scaleX = {ValueList::TruncateTwoDecimals(first), ValueList::TruncateTwoDecimals(second)};
}

void TransformData::SetScaleY(float first, float second) {
    scaleY = {ValueList::TruncateTwoDecimals(first), ValueList::TruncateTwoDecimals(second)};
}

TransformData TransformData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    TransformData t;
    Json::ReadField(j, "posX", t.posX);
    Json::ReadField(j, "posY", t.posY);
    Json::ReadField(j, "rotZ", t.rotZ);
    Json::ReadField(j, "scaleX", t.scaleX);
    Json::ReadField(j, "scaleY", t.scaleY);
    return t;
}

nlohmann::json TransformData::ToJson() const {
    return {{"posX", Json::WriteValue(posX)},
            {"posY", Json::WriteValue(posY)},
            {"rotZ", Json::WriteValue(rotZ)},
            {"scaleX", Json::WriteValue(scaleX)},
            {"scaleY", Json::WriteValue(scaleY)}};
}

}  // namespace Quorvell::Data
