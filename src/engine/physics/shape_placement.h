#pragma once

#include "engine/core/vec2.h"

namespace engine {

class Transform;

/// Where a collider's own space lies in the frame of the body that carries it (the body's
/// object position and rotation, without its scale): a shift, a turn and a scale.
struct ShapePlacement {
    Vec2 position;           ///< the collider object's origin in the body frame, world units
    float rotation = 0.0f;   ///< turn of the collider object against the body, degrees
    Vec2 scale{1.0f, 1.0f};  ///< scale of the collider object as seen by the body

    /// The placement of `collider`'s object in the frame of `body`'s object (its ancestor or
    /// itself), built from the local values in between so that moving the body leaves it
    /// exactly as it was.
    static ShapePlacement Between(const Transform& collider, const Transform& body);
    /// A point of the collider's space in the body frame, world units.
    Vec2 Map(Vec2 local) const;
    /// A radius of the collider's space in the body frame (the larger scale counts).
    float MapRadius(float radius) const;

    /// Exactly the same placement (a changed one rebuilds the shape).
    bool operator==(const ShapePlacement&) const = default;
};

}  // namespace engine
