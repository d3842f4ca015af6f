/*
 * Checks an outline for being convex and turns it into Box2D polygons. The constructor and
 * SetPoints store the points even when CheckOutline rejects them and keep its message in error,
 * which is empty for a usable outline. AddOutlines shifts the points by the offset, maps them
 * through the placement and cuts them into pieces.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/mathf.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> outline)
    : points(std::move(outline)), error(CheckOutline(points)) {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    error = CheckOutline(points);
    MarkShapeChanged();
}

std::string PolygonCollider2D::CheckOutline(const std::vector<Vec2>& outline) {
    size_t count = outline.size();
    if (count < 3) {
        return "a polygon needs at least 3 points, this one has " + std::to_string(count);
    }
    for (const Vec2& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return "a point of the polygon is not a number";
        }
    }
    // Sums the signed turn at each corner. A simple convex outline turns once round, 2 pi in
    // either direction.
    float turning = 0.0f;
    int side = 0;
    for (size_t i = 0; i < count; ++i) {
        Vec2 a = outline[i];
        Vec2 b = outline[(i + 1) % count];
        Vec2 c = outline[(i + 2) % count];
        Vec2 in = b - a;
        Vec2 out = c - b;
        if (in.SqrMagnitude() <= 1e-12f) {
            return "points " + std::to_string(i) + " and " + std::to_string((i + 1) % count) +
                   " of the polygon are the same; remove one";
        }
        float cross = in.x * out.y - in.y * out.x;
        turning += std::atan2(cross, Vec2::Dot(in, out));
        // Scaling by both lengths makes this a test on the sine of the turn, whatever the
        // polygon's size. Points along a straight edge pass without setting a side.
        if (std::fabs(cross) <= 1e-6f * in.Magnitude() * out.Magnitude()) {
            continue;
        }
        int turn = cross > 0.0f ? 1 : -1;
        if (side == 0) {
            side = turn;
        } else if (turn != side) {
            return "the polygon is concave at point " + std::to_string((i + 1) % count) +
                   "; split it into convex polygons, one PolygonCollider2D each";
        }
    }
    if (side == 0) {
        return "the points of the polygon lie on one line";
    }
    // A five-pointed star drawn in one stroke turns the same way at each corner, so the side test
    // accepts it, but its five turns of 144 degrees add up to 4 pi.
    if (std::fabs(turning) > 2.0f * Mathf::PI + 0.1f) {
        return "the outline of the polygon crosses itself; give its points in order round it";
    }
    return {};
}

void PolygonCollider2D::AddOutlines(const ShapePlacement& placement,
                                    std::vector<ShapeOutline>& out) const {
    std::vector<Vec2> placed;
    for (const Vec2& p : points) {
        placed.push_back(placement.Map(p + Offset()));
    }
    // Box2D polygons hold at most 8 points: larger ones become a fan of pieces sharing the
    // first point (each piece of a convex outline is convex).
    constexpr size_t PIECE = ShapeOutline::MAX_POINTS - 2;
    // Each piece begins at the point where the last one ended, so neighbours share an edge. With
    // 10 points and 6 per piece, the first takes points 0 and 1 to 7, the second 0 and 7 to 9.
    // Fewer than 3 points give no piece.
    for (size_t start = 1; start + 1 < placed.size(); start += PIECE) {
        std::vector<Vec2> piece{placed[0]};
        size_t end = std::min(start + PIECE, placed.size() - 1);
        piece.insert(piece.end(), placed.begin() + static_cast<std::ptrdiff_t>(start),
                     placed.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        out.push_back(ShapeOutline::Polygon(std::move(piece)));
    }
}

}  // namespace engine
