/*
 * Turns the size and offset into one four-cornered polygon, mapping each corner through the
 * placement on its own; a 2 × 1 box at offset (1, 0) has local corners from (0, -0.5) to (2, 0.5).
 */
#include "engine/physics/box_collider_2d.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 value) {
    if (value != size) {
        size = value;
        MarkShapeChanged();
    }
}

void BoxCollider2D::AddOutlines(const ShapePlacement& placement,
                                std::vector<ShapeOutline>& out) const {
    Vec2 half = size * 0.5f;
    Vec2 center = Offset();
    out.push_back(ShapeOutline::Polygon({placement.Map(center + Vec2{-half.x, -half.y}),
                                         placement.Map(center + Vec2{half.x, -half.y}),
                                         placement.Map(center + Vec2{half.x, half.y}),
                                         placement.Map(center + Vec2{-half.x, half.y})}));
}

}  // namespace engine
