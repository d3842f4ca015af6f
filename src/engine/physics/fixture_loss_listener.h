#pragma once

#include <box2d/b2_world_callbacks.h>

namespace engine {

/// Tells a collider when Box2D destroyed one of its fixtures together with their body (a
/// rigid body switched off while colliders still hung on it).
class FixtureLossListener : public b2DestructionListener {
public:
    /// Box2D: a joint went with its body (the engine makes none).
    void SayGoodbye(b2Joint* joint) override { (void)joint; }
    /// Box2D: a fixture went with its body.
    void SayGoodbye(b2Fixture* fixture) override;
};

}  // namespace engine
