/*
 * Builds circle and polygon pieces and decides in Prepare whether a piece is finite and large
 * enough to use, thinning out a polygon's crowded corners on the way.
 */
#include "engine/physics/shape_outline.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// Shoelace sum: twice the area, positive for counter-clockwise points and negative for clockwise
// ones, which is why Prepare takes its absolute value.
float TwiceArea(const std::vector<Vec2>& points) {
    float sum = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}
}  // namespace

ShapeOutline ShapeOutline::Circle(Vec2 center, float radius) {
    ShapeOutline outline;
    outline.circle = true;
    outline.center = center;
    outline.radius = radius;
    return outline;
}

ShapeOutline ShapeOutline::Polygon(std::vector<Vec2> points) {
    ShapeOutline outline;
    outline.points = std::move(points);
    return outline;
}

bool ShapeOutline::Prepare() {
    if (circle) {
        return std::isfinite(radius) && std::isfinite(center.x) && std::isfinite(center.y) &&
               radius >= MIN_SIZE;
    }
    std::vector<Vec2> kept;
    for (const Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return false;
        }
        bool apart = true;
        for (const Vec2& q : kept) {
            // Compared with each kept corner, not just the previous one, so a closing point that
            // repeats the first is dropped too.
            apart = apart && (p - q).SqrMagnitude() >= MIN_SIZE * MIN_SIZE;
        }
        if (apart) {
            kept.push_back(p);
        }
    }
    points = std::move(kept);
    // Counted after merging, so nine points with one duplicate can still pass.
    int count = static_cast<int>(points.size());
    return count >= 3 && count <= MAX_POINTS &&
           std::fabs(TwiceArea(points)) >= 2.0f * MIN_SIZE * MIN_SIZE;
}

}  // namespace engine
