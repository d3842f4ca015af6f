#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include "engine/core/mathf.h"
#include "engine/core/vec2.h"
#include "engine/physics/rigidbody_type_2d.h"

namespace engine {

class Collider2D;

/// A vector of ours as Box2D's.
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
/// A Box2D vector as ours.
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
/// Degrees (ours) to radians (Box2D's).
inline float ToRadians(float degrees) {
    return degrees * Mathf::DEG_TO_RAD;
}
/// Radians (Box2D's) to degrees (ours).
inline float ToDegrees(float radians) {
    return radians * Mathf::RAD_TO_DEG;
}
/// Our body type as Box2D's.
inline b2BodyType ToB2BodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}
/// The collider a fixture was made for (every fixture of ours carries one).
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace engine
