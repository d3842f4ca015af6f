/*
 * Answers whether two fixtures may have a contact by looking up their colliders' layers in the
 * collision masks; a fixture without a collider is refused.
 */
#include "engine/physics/layer_contact_filter.h"

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_settings.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    return a && b && Allows(*settings, *a, *b);
}

bool LayerContactFilter::Allows(const PhysicsSettings& settings, const Collider2D& a,
                                const Collider2D& b) {
    int layerB = b.AppliedLayer();
    // The range check comes before the shift. Layer 3 tests bit 8 in the mask of a's layer.
    return layerB >= 0 && layerB < PhysicsSettings::LAYER_COUNT &&
           (settings.CollisionMask(a.AppliedLayer()) & (1u << layerB)) != 0;
}

}  // namespace engine
