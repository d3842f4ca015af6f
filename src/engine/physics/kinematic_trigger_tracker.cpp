#include "engine/physics/kinematic_trigger_tracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixture_query.h"
#include "engine/physics/layer_contact_filter.h"

namespace engine {

namespace {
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
bool MayTouch(const b2Body& a, const b2Body& b) {
    return &a != &b && a.GetType() != b2_dynamicBody && b.GetType() != b2_dynamicBody &&
           b.IsEnabled() && (a.GetType() == b2_kinematicBody || b.GetType() == b2_kinematicBody);
}
}  // namespace

void KinematicTriggerTracker::Scan(b2World& world) {
    std::set<ContactRecorder::PairKey> now;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) {
            continue;
        }
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            Collider2D* trigger = ColliderOf(fixture);
            if (!fixture->IsSensor() || !trigger) {
                continue;
            }
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                FixtureQuery::Run(world, fixture->GetAABB(child), [&](b2Fixture& other) {
                    Collider2D* touched = ColliderOf(&other);
                    if (!touched || touched == trigger || !MayTouch(*body, *other.GetBody()) ||
                        !LayerContactFilter::Allows(*settings, *trigger, *touched) ||
                        !Overlap(*fixture, other)) {
                        return true;
                    }
                    auto key = ContactRecorder::PairKey::Of(*trigger, *touched, true);
                    if (now.insert(key).second && !overlapping.count(key) && recorder->Touch(key)) {
                        recorder->Queue({trigger, touched, true, {}, {}, {}, {}});
                    }
                    return true;
                });
            }
        }
    }
    for (const auto& key : overlapping) {
        if (!now.count(key)) {
            recorder->Untouch(key);
        }
    }
    overlapping.swap(now);
}

void KinematicTriggerTracker::ForgetCollider(uint64_t colliderId) {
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
