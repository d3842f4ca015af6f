#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/vec2.h"

namespace engine {

class Collider2D;

/// A contact that began during a physics step, kept until the step is over and it can be
/// told to the components of both sides.
struct ContactEvent {
    Handle<Collider2D> a;      ///< one side
    Handle<Collider2D> b;      ///< the other side
    bool trigger = false;      ///< at least one side is a trigger
    std::vector<Vec2> points;  ///< touching points of a solid contact, world units
    Vec2 normal;               ///< unit vector from a towards b (solid contacts)
    Vec2 velocityA;            ///< a's velocity at the contact, world units/s
    Vec2 velocityB;            ///< b's velocity at the contact, world units/s
};

}  // namespace engine
