/*
 * Builds one circle from the mapped offset and the mapped absolute radius, so a radius of -0.5
 * gives the same circle as 0.5.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    if (value != radius) {
        radius = value;
        MarkShapeChanged();
    }
}

void CircleCollider2D::AddOutlines(const ShapePlacement& placement,
                                   std::vector<ShapeOutline>& out) const {
    out.push_back(
        ShapeOutline::Circle(placement.Map(Offset()), placement.MapRadius(std::fabs(radius))));
}

}  // namespace engine
