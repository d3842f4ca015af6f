/*
 * Finds overlaps between non-dynamic bodies by comparing each scan with the state kept from
 * earlier ones. Scan picks the bodies to look at, Look and Changed decide which differ, and the
 * pairs of their colliders are taken out of the overlapping set. TestBody then finds again those
 * that still hold; a new pair is touched in the recorder and may be queued, a lost one is
 * untouched. Raw body pointers are kept between scans, so ForgetBody has to be called before a
 * body is destroyed.
 */
#include "engine/physics/kinematic_trigger_tracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixture_query.h"
#include "engine/physics/fixture_set.h"
#include "engine/physics/layer_contact_filter.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {
// Compares the real shapes child by child, since the query that brings a pair here works on boxes,
// which can overlap while the shapes do not.
bool Overlap(b2Fixture& a, b2Fixture& b) {
    const b2Shape* shapeA = a.GetShape();
    const b2Shape* shapeB = b.GetShape();
    for (int32 i = 0; i < shapeA->GetChildCount(); ++i) {
        for (int32 j = 0; j < shapeB->GetChildCount(); ++j) {
            if (b2TestOverlap(shapeA, i, shapeB, j, a.GetBody()->GetTransform(),
                              b.GetBody()->GetTransform())) {
                return true;
            }
        }
    }
    return false;
}
// Only b is asked whether it is enabled: Scan has already checked a before calling TestBody.
bool MayTouch(const b2Body& a, const b2Body& b) {
    return &a != &b && a.GetType() != b2_dynamicBody && b.GetType() != b2_dynamicBody &&
           b.IsEnabled() && (a.GetType() == b2_kinematicBody || b.GetType() == b2_kinematicBody);
}
bool WantsSolidContacts(b2Fixture& fixture) {
    Collider2D* collider = ColliderOf(&fixture);
    Rigidbody2D* body = collider ? collider->AttachedRigidbody() : nullptr;
    return body != nullptr && body->UseFullKinematicContacts() &&
           fixture.GetBody()->GetType() == b2_kinematicBody;
}
}  // namespace

// The box is compared exactly, without a tolerance, so even a tiny shift has the piece tested
// again.
bool KinematicTriggerTracker::PieceState::operator==(const PieceState& other) const {
    return collider == other.collider && layer == other.layer && sensor == other.sensor &&
           solidContacts == other.solidContacts && box.lowerBound == other.box.lowerBound &&
           box.upperBound == other.box.upperBound;
}

// After a change the swap leaves the new pieces in the state and the old ones in the scratch list,
// where Look reads them. The scratch list is emptied before the early return, so Look does not
// pick up the pieces of another body.
bool KinematicTriggerTracker::Changed(b2Body& body, BodyState& state, bool shapesMayDiffer) {
    pieces.clear();
    const b2Transform& now = body.GetTransform();
    if (!shapesMayDiffer && now.p == state.pose.p && now.q.s == state.pose.q.s &&
        now.q.c == state.pose.q.c && body.IsEnabled() == state.enabled) {
        return false;
    }
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        Collider2D* collider = ColliderOf(fixture);
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            // A fixture without a collider gets id 0 and layer -1, yet still counts when the lists
            // are compared.
            pieces.push_back({collider ? collider->InstanceId() : 0, fixture->GetAABB(child),
                              collider ? collider->AppliedLayer() : -1, fixture->IsSensor(),
                              WantsSolidContacts(*fixture)});
        }
    }
    const b2Transform& pose = body.GetTransform();
    bool changed = pose.p != state.pose.p || pose.q.s != state.pose.q.s ||
                   pose.q.c != state.pose.q.c || body.IsEnabled() != state.enabled ||
                   pieces != state.pieces;
    if (changed) {
        state.pose = pose;
        state.enabled = body.IsEnabled();
        state.pieces.swap(pieces);
    }
    return changed;
}

void KinematicTriggerTracker::Scan(b2World& world) {
    // Scan numbers start at 1, which leaves 0 to mean that a body state is new.
    ++scans;
    // New settings force every non-dynamic body to be tested; a changed fixture counter only has
    // them all compared, and those that match their saved state are left alone.
    const bool everything = settings->Version() != scannedSettingsVersion;
    scannedSettingsVersion = settings->Version();
    const bool shapesMayDiffer = FixtureSet::Changes() != scannedFixtureChanges;
    scannedFixtureChanges = FixtureSet::Changes();
    changed.clear();
    awakeNow.clear();
    if (everything || shapesMayDiffer) {
        for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            Look(*body, true, everything);
        }
        // Bodies gone (or turned dynamic) since the last scan.
        for (auto it = bodies.begin(); it != bodies.end();) {
            if (it->second.scan != scans) {
                Retest(it->second.pieces);
                it = bodies.erase(it);
            } else {
                ++it;
            }
        }
    } else {
        // Only what Box2D moved or code put somewhere can have changed; it is looked at in
        // the order of the world's bodies, as a walk over every body would.
        extra.clear();
        extra.insert(moved.begin(), moved.end());
        // A body that fell asleep since the last scan may have moved before it did, so it is
        // looked at once more.
        extra.insert(awakeLastScan.begin(), awakeLastScan.end());
        for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            if ((body->GetType() == b2_kinematicBody && body->IsAwake()) ||
                (!extra.empty() && extra.count(body))) {
                Look(*body, false, false);
            }
        }
    }
    moved.clear();
    awakeLastScan.swap(awakeNow);
    // The retest set can hold colliders although no body changed, because ForgetBody fills it
    // between scans; their pairs still have to end below.
    if (changed.empty() && retest.empty()) {
        return;  // every pair stands
    }
    // The pairs of the colliders tested again are found again: taken out meanwhile, a pair
    // found again goes on, one not found ends.
    retested.clear();
    // One retested side is enough to take a pair out. Say colliders 3 and 7 overlap and 3 moves:
    // the pair goes to retested, and if the shapes still meet it returns to overlapping with no
    // new event; otherwise it is untouched at the end.
    for (auto it = overlapping.begin(); it != overlapping.end();) {
        if (retest.count(it->low) || retest.count(it->high)) {
            retested.insert(*it);
            it = overlapping.erase(it);
        } else {
            ++it;
        }
    }
    retest.clear();
    for (b2Body* body : changed) {
        // A disabled body is not tested, so the pairs it had are not found again and end.
        if (body->IsEnabled()) {
            TestBody(world, *body);
        }
    }
    for (const auto& key : retested) {
        if (!overlapping.count(key)) {
            recorder->Untouch(key);
        }
    }
}

void KinematicTriggerTracker::Look(b2Body& body, bool shapesMayDiffer, bool everything) {
    if (body.GetType() == b2_dynamicBody) {
        return;
    }
    BodyState& state = bodies[&body];
    if (state.scan == scans) {
        return;
    }
    // A new body, or new layer rules, is tested whether or not it changed.
    const bool forced = state.scan == 0 || everything;
    state.scan = scans;
    if (body.GetType() == b2_kinematicBody && body.IsAwake()) {
        awakeNow.push_back(&body);
    }
    // Changed has to run first even when the test is forced, because it also fills the pieces that
    // Retest reads.
    if (Changed(body, state, shapesMayDiffer || forced) || forced) {
        changed.push_back(&body);
        Retest(pieces);  // the shapes it had before
        Retest(state.pieces);
    }
}

void KinematicTriggerTracker::Retest(const std::vector<PieceState>& state) {
    for (const PieceState& piece : state) {
        retest.insert(piece.collider);
    }
}

// The insert comes first, so a pair that carries on is put back even though the answer is false.
// It fails when another piece, or the other body's test, has already found the pair in this scan,
// which keeps the pair to one event.
bool KinematicTriggerTracker::Found(const ContactRecorder::PairKey& key) {
    return overlapping.insert(key).second && !retested.count(key);
}

void KinematicTriggerTracker::TestBody(b2World& world, b2Body& body) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (!ColliderOf(fixture)) {
            continue;
        }
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            // Returning true from the callback moves the query on to the next fixture. Two sensors
            // are tried both ways round, and a solid pair needs just one side that wants such
            // contacts.
            FixtureQuery::Run(world, fixture->GetAABB(child), [&](b2Fixture& other) {
                if (!ColliderOf(&other) || ColliderOf(&other) == ColliderOf(fixture) ||
                    !MayTouch(body, *other.GetBody())) {
                    return true;
                }
                if (fixture->IsSensor()) {
                    TestPair(*fixture, other);
                }
                if (other.IsSensor()) {
                    TestPair(other, *fixture);
                }
                if (!fixture->IsSensor() && !other.IsSensor() &&
                    (WantsSolidContacts(*fixture) || WantsSolidContacts(other))) {
                    TestSolidPair(*fixture, other);
                }
                return true;
            });
        }
    }
}

void KinematicTriggerTracker::TestPair(b2Fixture& trigger, b2Fixture& touched) {
    Collider2D* triggerCollider = ColliderOf(&trigger);
    Collider2D* touchedCollider = ColliderOf(&touched);
    if (!LayerContactFilter::Allows(*settings, *triggerCollider, *touchedCollider) ||
        !Overlap(trigger, touched)) {
        return;
    }
    auto key = ContactRecorder::PairKey::Of(*triggerCollider, *touchedCollider, true);
    // Found records the overlap whatever the recorder answers; the event is queued only when Touch
    // returns true as well.
    if (Found(key) && recorder->Touch(key)) {
        recorder->Queue({triggerCollider, touchedCollider, true, {}, {}, {}, {}});
    }
}

void KinematicTriggerTracker::TestSolidPair(b2Fixture& a, b2Fixture& b) {
    Collider2D* colliderA = ColliderOf(&a);
    Collider2D* colliderB = ColliderOf(&b);
    if (!LayerContactFilter::Allows(*settings, *colliderA, *colliderB) || !Overlap(a, b)) {
        return;
    }
    auto key = ContactRecorder::PairKey::Of(*colliderA, *colliderB, false);
    if (!Found(key) || !recorder->Touch(key)) {
        return;
    }
    // Box2D makes no manifold for these pairs: the contact is told at the midpoint of the two
    // bodies' centres, with the normal along the line joining them.
    b2Body* bodyA = a.GetBody();
    b2Body* bodyB = b.GetBody();
    // With centres at (0, 0) and (4, 0) in Box2D's space, the point is (2, 0) and the normalized
    // line is (1, 0), from A towards B.
    b2Vec2 where = 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    b2Vec2 across = bodyB->GetWorldCenter() - bodyA->GetWorldCenter();
    ContactEvent event{colliderA, colliderB, false, {FromB2(where)}, {}, {}, {}};
    // Normalize returns 0 when the centres coincide, and the normal then keeps its empty default.
    if (across.Normalize() > 0.0f) {
        event.normal = FromB2(across);
    }
    // Velocities are taken at the contact point, so a body's spin counts as well as its travel.
    event.velocityA = FromB2(bodyA->GetLinearVelocityFromWorldPoint(where));
    event.velocityB = FromB2(bodyB->GetLinearVelocityFromWorldPoint(where));
    recorder->Queue(std::move(event));
}

// Noting a body twice does no harm: Scan gathers the list into a set, or walks every body anyway.
void KinematicTriggerTracker::NoteMoved(const b2Body& body) {
    moved.push_back(&body);
}

void KinematicTriggerTracker::ForgetBody(const b2Body& body) {
    std::erase(moved, &body);
    std::erase(awakeLastScan, &body);
    auto it = bodies.find(&body);
    if (it != bodies.end()) {
        // The pairs are only marked here; the next scan takes them out and ends them.
        Retest(it->second.pieces);
        bodies.erase(it);
    }
}

void KinematicTriggerTracker::ForgetCollider(uint64_t colliderId) {
    // Whatever body held it is tested afresh (its next body may reuse the same memory).
    std::erase_if(bodies, [&](const auto& entry) {
        for (const PieceState& piece : entry.second.pieces) {
            if (piece.collider == colliderId) {
                return true;
            }
        }
        return false;
    });
    for (auto it = overlapping.begin(); it != overlapping.end();) {
        if (it->low == colliderId || it->high == colliderId) {
            recorder->Untouch(*it);
            it = overlapping.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
