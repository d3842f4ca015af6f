/*
 * Passes a fixture lost with its body to the collider in its user data, if any.
 */
#include "engine/physics/fixture_loss_listener.h"

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"

namespace engine {

void FixtureLossListener::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* collider = ColliderOf(fixture)) {
        collider->ForgetFixture(fixture);
    }
}

}  // namespace engine
