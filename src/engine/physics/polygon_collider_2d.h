#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/collider_2d.h"

namespace engine {

/// A convex polygon collider, its points shifted by the offset and placed with its object.
/// A polygon of more than 8 points is split into a fan of pieces. A concave or crossing
/// outline is refused: the collider then touches nothing and logs an error saying so.
class PolygonCollider2D : public Collider2D {
public:
    /// A polygon through `points` (local units, in order round the outline).
    explicit PolygonCollider2D(std::vector<Vec2> points = {});

    /// The outline's points, local units.
    const std::vector<Vec2>& Points() const { return points; }
    /// Sets the outline's points, local units, in order round the outline.
    void SetPoints(std::vector<Vec2> value);

protected:
    /// The shape as one piece (a fan of pieces for a large polygon) placed on the body.
    void AddOutlines(const ShapePlacement& placement,
                     std::vector<ShapeOutline>& out) const override;
    /// Why the outline cannot be built (concave, crossing, too few points), or "".
    std::string ShapeError() const override { return error; }

private:
    static std::string CheckOutline(const std::vector<Vec2>& outline);

    std::vector<Vec2> points;
    std::string error;
};

}  // namespace engine
