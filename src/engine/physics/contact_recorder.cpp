/*
 * Reduces Box2D's fixture contacts to one event per pair of colliders and holds the events until
 * they are taken. BeginContact and EndContact count touching fixtures under a key that ignores
 * order, and the first touch queues the event with its points and velocities copied out of the
 * contact. A pair that drops to zero during reshaping stays in the map so that its next touch is
 * silent; DropUnrenewed must run after the step to clear those that stayed apart.
 */
#include "engine/physics/contact_recorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"

namespace engine {

ContactRecorder::PairKey ContactRecorder::PairKey::Of(const Collider2D& a, const Collider2D& b,
                                                      bool trigger) {
    uint64_t first = a.InstanceId();
    uint64_t second = b.InstanceId();
    // Ids 7 and 3 give low 3 and high 7 in either order. The trigger flag is part of the key, so a
    // pair that turns from trigger to solid begins a new contact.
    return {std::min(first, second), std::max(first, second), trigger};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    bool trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    if (!a || !b || !Touch(PairKey::Of(*a, *b, trigger))) {
        return;
    }
    ContactEvent event{a, b, trigger, {}, {}, {}, {}};
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    // The midpoint of the two mass centres stands in as the contact point for triggers, which have
    // no manifold points.
    b2Vec2 where = 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    if (!trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Only the first pointCount entries of the world manifold are filled in.
        int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            event.points.push_back(FromB2(manifold.points[i]));
        }
        event.normal = FromB2(manifold.normal);
        if (count > 0) {
            where = manifold.points[0];
        }
    }
    event.velocityA = FromB2(bodyA->GetLinearVelocityFromWorldPoint(where));
    event.velocityB = FromB2(bodyB->GetLinearVelocityFromWorldPoint(where));
    Queue(std::move(event));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a && b) {
        Untouch(PairKey::Of(*a, *b, fixtureA->IsSensor() || fixtureB->IsSensor()));
    }
}

// For a collider of two fixtures the count goes 0, 1, 2: the first call returns true and the
// second false, and the pair ends only when both have been taken off again.
bool ContactRecorder::Touch(const PairKey& key) {
    PairState& state = pairs[key];
    ++state.touching;
    if (state.touching > 1) {
        return false;
    }
    if (state.rebuilt) {
        state.rebuilt = false;  // touching again after its fixtures were rebuilt
        return false;
    }
    return true;
}

void ContactRecorder::Untouch(const PairKey& key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) {
        return;
    }
    if (--it->second.touching > 0) {
        return;
    }
    // The entry is kept at 0 and flagged, so the next Touch raises it to 1, clears the flag and
    // returns false.
    if (reshaping) {
        it->second.touching = 0;
        it->second.rebuilt = true;
    } else {
        pairs.erase(it);
    }
}

void ContactRecorder::DropUnrenewed() {
    std::erase_if(pairs, [](const auto& entry) { return entry.second.touching <= 0; });
}

std::vector<ContactEvent> ContactRecorder::TakeEvents() {
    std::vector<ContactEvent> taken;
    // The swap empties the queue, so contacts recorded while the caller works through the list go
    // into the next batch.
    taken.swap(events);
    return taken;
}

}  // namespace engine
