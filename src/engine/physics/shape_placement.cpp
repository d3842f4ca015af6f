#include "engine/physics/shape_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// The placement of `node`, a descendant of `body` or `body` itself, in the body frame: the
// body's own scale, then the local values of every transform on the way down.
ShapePlacement Down(const Transform& node, const Transform& body) {
    if (&node == &body) {
        return {{}, 0.0f, body.LossyScale().XY()};
    }
    ShapePlacement placement = Down(*node.Parent(), body);
    Vec3 local = node.LocalPosition();
    Vec2 scaled{local.x * placement.scale.x, local.y * placement.scale.y};
    placement.position += Vec2::Rotate(scaled, placement.rotation);
    placement.rotation += node.LocalRotationZ();
    Vec3 nodeScale = node.LocalScale();
    placement.scale = {placement.scale.x * nodeScale.x, placement.scale.y * nodeScale.y};
    return placement;
}

}  // namespace

ShapePlacement ShapePlacement::Between(const Transform& collider, const Transform& body) {
    for (const Transform* t = &collider; t != &body; t = t->Parent()) {
        if (!t) {
            // Not below the body: fall back to the world poses.
            Vec2 offset = collider.Position().XY() - body.Position().XY();
            return {Vec2::Rotate(offset, -body.RotationZ()),
                    collider.RotationZ() - body.RotationZ(), collider.LossyScale().XY()};
        }
    }
    return Down(collider, body);
}

Vec2 ShapePlacement::Map(Vec2 local) const {
    return position + Vec2::Rotate({local.x * scale.x, local.y * scale.y}, rotation);
}

float ShapePlacement::MapRadius(float radius) const {
    return radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace engine
