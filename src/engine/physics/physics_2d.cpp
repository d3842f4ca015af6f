/*
 * Answers point, circle and ray queries against the physics of one scene. Each query first gets
 * its PhysicsWorld through Prepared, which refreshes it, and gives an empty result when there is
 * none. Point and circle queries gather candidates by box and then test the real shapes; rays
 * first collect the colliders that hold the origin, then let Box2D cast for the rest. The single
 * and the all variants share the same helpers, told apart by a flag that stops or narrows the
 * search.
 */
#include "engine/physics/physics_2d.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixture_query.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// The physics of the scene asked for (or the active one), brought up to date.
PhysicsWorld* Prepared(Scene* scene) {
    if (!scene) {
        World* world = World::Current();
        scene = world ? world->Scenes().ActiveScene() : nullptr;
    }
    PhysicsWorld* physics = scene ? scene->FindExtension<PhysicsWorld>() : nullptr;
    if (physics) {
        physics->Refresh();
    }
    return physics;
}

// Reads the layer the game object has now, whereas contact filtering goes by the collider's
// applied layer. The range check keeps the shift within 32 bits.
bool InMask(const Collider2D& collider, uint32_t layerMask) {
    int layer = collider.GetGameObject().GetLayer();
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

// The colliders in `mask` with a fixture in `box` that passes `test`; the first only unless
// `all`.
std::vector<Collider2D*> Overlapping(const PhysicsWorld& physics, const b2AABB& box,
                                     uint32_t layerMask, bool all,
                                     const std::function<bool(b2Fixture&)>& test) {
    std::vector<Collider2D*> found;
    FixtureQuery::Run(physics.Box2D(), box, [&](b2Fixture& fixture) {
        Collider2D* collider = ColliderOf(&fixture);
        // A collider with several fixtures is listed once. A fixture that fails the test does not
        // rule its collider out, since a later one may still pass.
        if (!collider || !InMask(*collider, layerMask) ||
            std::find(found.begin(), found.end(), collider) != found.end() || !test(fixture)) {
            return true;
        }
        found.push_back(collider);
        // False ends the query, so the single variant stops at its first match, which need not be
        // the nearest.
        return all;
    });
    return found;
}

std::vector<Collider2D*> AtPoint(const PhysicsWorld& physics, Vec2 point, uint32_t layerMask,
                                 bool all) {
    // The small box only picks candidates; TestPoint at the exact point decides, so the margin
    // adds no hits.
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
    return Overlapping(physics, box, layerMask, all,
                       [&](b2Fixture& fixture) { return fixture.TestPoint(ToB2(point)); });
}

std::vector<Collider2D*> InCircle(Vec2 center, float radius, uint32_t layerMask, Scene* scene,
                                  bool all) {
    PhysicsWorld* physics = Prepared(scene);
    // Written as a negated comparison so that NaN is refused along with negative radii; a radius
    // of 0 is allowed.
    if (!physics || !(radius >= 0.0f)) {
        return {};
    }
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{radius, radius});
    box.upperBound = ToB2(center + Vec2{radius, radius});
    // The circle is already placed in world coordinates, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    return Overlapping(*physics, box, layerMask, all, [&](b2Fixture& fixture) {
        const b2Shape* shape = fixture.GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, shape, child, identity,
                              fixture.GetBody()->GetTransform())) {
                return true;
            }
        }
        return false;
    });
}

// Collects what a Box2D ray meets, one hit per collider (its nearest).
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(uint32_t layerMask, bool all, const std::vector<RaycastHit2D>& skip)
        : layerMask(layerMask), all(all), skip(&skip) {}

    // Box2D reports fixtures in no fixed order and reads the return value as an instruction: -1
    // ignores the fixture, a fraction shortens the ray to that point, and 1 leaves it at full
    // length.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        auto same = [&](const RaycastHit2D& hit) { return hit.collider == collider; };
        if (!collider || !InMask(*collider, layerMask) ||
            std::any_of(skip->begin(), skip->end(), same)) {
            return -1.0f;  // not there for this ray: go on as if it were not
        }
        RaycastHit2D hit{collider, FromB2(point), FromB2(normal), 0.0f, fraction};
        // Without all, the list has a single slot that a nearer hit replaces: 0.6 followed by 0.4
        // leaves 0.4. With all, the slot is looked up by collider, so each keeps its own nearest
        // hit.
        auto known = all ? std::find_if(hits.begin(), hits.end(), same) : hits.begin();
        if (known == hits.end()) {
            hits.push_back(hit);
        } else if (fraction < known->fraction) {
            *known = hit;
        }
        return all ? 1.0f : fraction;
    }

    std::vector<RaycastHit2D> hits;

private:
    uint32_t layerMask;
    bool all;
    const std::vector<RaycastHit2D>* skip;
};

std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                               Scene* scene, bool all) {
    PhysicsWorld* physics = Prepared(scene);
    if (!physics) {
        return {};
    }
    Vec2 heading = direction.Normalized();
    std::vector<RaycastHit2D> hits;
    // Queries start in colliders: what holds the origin is met there first.
    for (Collider2D* collider : AtPoint(*physics, origin, layerMask, all)) {
        // The surface was not crossed, so the normal simply faces back along the ray and the
        // distance is 0.
        hits.push_back({collider, origin, -heading, 0.0f, 0.0f});
    }
    // A negative or NaN distance becomes 0, and an infinite one is cut to the maximum.
    float length = distance > 0.0f ? std::min(distance, Physics2D::MAX_RAY_DISTANCE) : 0.0f;
    // Box2D needs a ray with some length, so a zero direction or a tiny distance yields only the
    // colliders at the origin.
    if ((!all && !hits.empty()) || heading == Vec2{} || length <= 1e-6f) {
        return hits;
    }
    // The collector keeps a pointer to hits in order to skip the colliders already found at the
    // origin, so nothing is added to that list until the cast is over.
    RayCollector collector(layerMask, all, hits);
    physics->Box2D().RayCast(&collector, ToB2(origin), ToB2(origin + heading * length));
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    for (RaycastHit2D& hit : collector.hits) {
        // The collector knows only fractions of the ray: 0.25 of a length of 8 is a distance of 2.
        // Origin hits were added earlier and stay in front.
        hit.distance = hit.fraction * length;
        hits.push_back(hit);
    }
    return hits;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask, Scene* scene) {
    PhysicsWorld* physics = Prepared(scene);
    if (!physics) {
        return nullptr;
    }
    auto found = AtPoint(*physics, point, layerMask, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask, Scene* scene) {
    PhysicsWorld* physics = Prepared(scene);
    return physics ? AtPoint(*physics, point, layerMask, true) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, Scene* scene) {
    auto found = InCircle(center, radius, layerMask, scene, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask,
                                                     Scene* scene) {
    return InCircle(center, radius, layerMask, scene, true);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                Scene* scene) {
    auto hits = Cast(origin, direction, distance, layerMask, scene, false);
    // The front hit is a collider holding the origin if there is one, otherwise the nearest along
    // the ray; a miss gives a default RaycastHit2D.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask, Scene* scene) {
    return Cast(origin, direction, distance, layerMask, scene, true);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, uint32_t layerMask, Scene* scene) {
    Vec2 span = end - start;
    // From (0, 0) to (3, 4) this casts a distance of 5. The span needs no normalizing here because
    // Cast does it, and equal ends find only what holds the start.
    return Raycast(start, span, span.Magnitude(), layerMask, scene);
}

}  // namespace engine
