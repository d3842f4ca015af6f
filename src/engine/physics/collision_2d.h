#pragma once

#include <vector>

#include "engine/core/vec2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

/// What a component learns when a solid collider of its object began touching another
/// (Component::OnCollisionEnter2D). The pointers stay valid for the whole call.
struct Collision2D {
    Collider2D* collider = nullptr;     ///< the other collider
    Collider2D* ownCollider = nullptr;  ///< the collider of the receiving side
    Rigidbody2D* rigidbody = nullptr;   ///< the other collider's rigid body, or null
    GameObject* gameObject = nullptr;   ///< the object of the other collider
    std::vector<Vec2> points;           ///< where the two touch, world units (one or two)
    Vec2 normal;            ///< unit vector pointing from the other collider towards this one
    Vec2 relativeVelocity;  ///< the other's velocity minus this one's at the contact, units/s
};

}  // namespace engine
