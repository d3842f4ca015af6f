#pragma once

#include <box2d/b2_world_callbacks.h>

namespace engine {

class Collider2D;
class PhysicsSettings;

/// Lets two fixtures touch only when the collision matrix lets their colliders' layers
/// touch (Box2D's own filter bits hold only 16 layers).
class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const PhysicsSettings& settings) : settings(&settings) {}

    /// Box2D: may these two fixtures have a contact?
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    /// True when the matrix lets the layers of `a` and `b` touch.
    static bool Allows(const PhysicsSettings& settings, const Collider2D& a, const Collider2D& b);

private:
    const PhysicsSettings* settings;
};

}  // namespace engine
