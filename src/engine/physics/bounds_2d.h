#pragma once

#include "engine/core/vec2.h"

namespace engine {

/// An axis-aligned rectangle of the world, world units.
struct Bounds2D {
    Vec2 min;  ///< lower left corner, world units
    Vec2 max;  ///< upper right corner, world units

    /// The middle of the rectangle, world units.
    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Width and height, world units.
    Vec2 Size() const { return max - min; }
    /// Half the size, world units.
    Vec2 Extents() const { return Size() * 0.5f; }
    /// True when `point` lies inside or on the edge.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace engine
