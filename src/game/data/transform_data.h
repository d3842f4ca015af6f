#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/json_fields.h"
#include "game/data/value_list.h"
#include "game/data/vector2.h"

namespace Quorvell::Data {

/// Position, rotation and scale of a level object; every property is a value list
/// (one entry: a fixed value; two: a uniform range). The conversions below are computed and
/// never stored.
struct TransformData {
    std::vector<float> posX;    ///< x of the position, world units
    std::vector<float> posY;    ///< y of the position
    std::vector<float> rotZ;    ///< rotation about the screen's normal, degrees
    std::vector<float> scaleX;  ///< x scale
    std::vector<float> scaleY;  ///< y scale

    /// The position: (0, 0) when `posX` or `posY` is empty; otherwise each coordinate is its
    /// list's value, drawn anew by `random` on every read when the list holds a range.
    Vector2 Position(const RandomRange& random) const;
    /// The same with the process-wide random source (ValueList::DefaultRandom).
    Vector2 Position() const;
    /// Stores `posX` = [x'] and `posY` = [y'], each cut to two decimals toward zero.
    void SetPosition(Vector2 position);

    /// `rotZ[0]`, or 0 when `rotZ` is empty (a range is not drawn here).
    float Rotation() const;
    /// Stores `rotZ` = [v'], cut to two decimals toward zero.
    void SetRotation(float degrees);

    /// The `scaleX` list as a pair: (0, 0) when empty, (first, first) with one entry,
    /// (first, second) with two or more.
    Vector2 ScaleX() const;
    /// The same for `scaleY`.
    Vector2 ScaleY() const;
    /// Stores `scaleX` = [first', second'], each cut to two decimals toward zero.
    void SetScaleX(float first, float second);
    /// Stores `scaleY` = [first', second'], each cut to two decimals toward zero.
    void SetScaleY(float first, float second);

    static TransformData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const TransformData&, const TransformData&) = default;
};
QUORVELL_DATA_JSON_ADL(TransformData)

}  // namespace Quorvell::Data
