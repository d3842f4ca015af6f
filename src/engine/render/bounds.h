#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/vec2.h"

namespace engine {

/// An axis-aligned box in world units (what a renderer covers).
struct Bounds {
    Vec2 center;   ///< middle of the box, world units
    Vec2 extents;  ///< half the size on each axis, world units

    /// The corner with the smallest coordinates.
    constexpr Vec2 Min() const { return center - extents; }
    /// The corner with the largest coordinates.
    constexpr Vec2 Max() const { return center + extents; }
    /// Width and height, world units.
    constexpr Vec2 Size() const { return extents * 2.0f; }

    /// The box spanning two corners.
    static Bounds FromMinMax(Vec2 min, Vec2 max) {
        return {(min + max) * 0.5f,
                {std::fabs(max.x - min.x) * 0.5f, std::fabs(max.y - min.y) * 0.5f}};
    }
    /// True when the point lies inside or on the edge.
    bool Contains(Vec2 point) const {
        return std::fabs(point.x - center.x) <= extents.x &&
               std::fabs(point.y - center.y) <= extents.y;
    }
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        return std::fabs(center.x - other.center.x) <= extents.x + other.extents.x &&
               std::fabs(center.y - other.center.y) <= extents.y + other.extents.y;
    }
    /// Grows the box to take in `point`.
    void Encapsulate(Vec2 point) {
        Vec2 min{std::min(Min().x, point.x), std::min(Min().y, point.y)};
        Vec2 max{std::max(Max().x, point.x), std::max(Max().y, point.y)};
        *this = FromMinMax(min, max);
    }
    /// Grows the box by `amount` on every side.
    void Expand(float amount) { extents += Vec2{amount, amount}; }
};

}  // namespace engine
