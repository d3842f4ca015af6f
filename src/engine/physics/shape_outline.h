#pragma once

#include <vector>

#include "engine/core/vec2.h"

namespace engine {

/// One convex piece of a collider, in the frame of the body that carries it: a circle or a
/// polygon of at most 8 points.
struct ShapeOutline {
    static constexpr float MIN_SIZE = 0.005f;  ///< smallest radius or point spacing kept, units
    static constexpr int MAX_POINTS = 8;       ///< most points of one polygon piece

    bool circle = false;       ///< a circle (center, radius) rather than a polygon (points)
    Vec2 center;               ///< circle centre, world units in the body frame
    float radius = 0.0f;       ///< circle radius, world units
    std::vector<Vec2> points;  ///< convex polygon corners, world units in the body frame

    /// A circle piece.
    static ShapeOutline Circle(Vec2 center, float radius);
    /// A convex polygon piece.
    static ShapeOutline Polygon(std::vector<Vec2> points);
    /// The piece with corners closer than MIN_SIZE merged; false when too small for the
    /// solver (a collider scaled down to nothing), which then gets no fixture for it.
    bool Prepare();
};

}  // namespace engine
