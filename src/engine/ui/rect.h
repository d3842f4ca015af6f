#pragma once

#include "engine/core/vec2.h"

namespace engine {

/// An axis-aligned rectangle in an element's own units (y up): its lower-left corner and size.
struct Rect {
    float x = 0.0f;       ///< left edge
    float y = 0.0f;       ///< bottom edge
    float width = 0.0f;   ///< width
    float height = 0.0f;  ///< height

    constexpr bool operator==(const Rect&) const = default;
    /// Right edge.
    constexpr float XMax() const { return x + width; }
    /// Top edge.
    constexpr float YMax() const { return y + height; }
    /// The centre point.
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Width and height.
    constexpr Vec2 Size() const { return {width, height}; }
    /// True when `p` lies inside or on the edge.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// The point at normalised coordinates (0,0 lower left .. 1,1 upper right).
    constexpr Vec2 PointAt(Vec2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }
};

}  // namespace engine
