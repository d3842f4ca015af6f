/*
 * Turns the outlines of a collider's shape into Box2D fixtures on a body and keeps pointers to
 * them, so they can be destroyed, refiltered and queried together. Building starts by clearing,
 * which goes through the same release path as a collider leaving the world. A static counter
 * shared by every set rises with each build, refilter and counted removal, so a reader can compare
 * it with a value saved earlier.
 */
#include "engine/physics/fixture_set.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cstdint>

#include "engine/physics/box2d_bridge.h"

namespace engine {

void FixtureSet::Build(b2Body& body, std::vector<ShapeOutline> outlines,
                       const FixtureMaterial& material, Collider2D& owner) {
    Clear();
    ++changes;
    for (ShapeOutline& outline : outlines) {
        if (!outline.Prepare()) {
            continue;
        }
        // Both shapes live outside the branch because def.shape points at one of them until
        // CreateFixture has copied it.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (outline.circle) {
            circle.m_p = ToB2(outline.center);
            circle.m_radius = outline.radius;
            def.shape = &circle;
        } else {
            b2Vec2 corners[ShapeOutline::MAX_POINTS];
            for (size_t i = 0; i < outline.points.size(); ++i) {
                corners[i] = ToB2(outline.points[i]);
            }
            polygon.Set(corners, static_cast<int32>(outline.points.size()));
            def.shape = &polygon;
        }
        def.density = material.density;
        def.friction = material.friction;
        def.restitution = material.bounciness;
        def.isSensor = material.sensor;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
        if (b2Fixture* fixture = body.CreateFixture(&def)) {
            fixtures.push_back(fixture);
        }
    }
}

void FixtureSet::Clear() {
    if (!fixtures.empty()) {
        ++changes;
    }
    Release();
}

void FixtureSet::Release() {
    // Destroying a fixture ends its contacts, which can call back into the engine, so the member
    // list is emptied first and a callback finds no fixture that is already gone.
    std::vector<b2Fixture*> doomed;
    doomed.swap(fixtures);
    for (b2Fixture* fixture : doomed) {
        fixture->GetBody()->DestroyFixture(fixture);
    }
}

void FixtureSet::Forget(b2Fixture* fixture, bool counted) {
    if (counted) {
        ++changes;
    }
    std::erase(fixtures, fixture);
}

void FixtureSet::Refilter() {
    ++changes;
    for (b2Fixture* fixture : fixtures) {
        fixture->Refilter();
    }
}

bool FixtureSet::TestPoint(Vec2 point) const {
    return std::any_of(fixtures.begin(), fixtures.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

bool FixtureSet::Bounds(Bounds2D& out) const {
    // The bounds start from the first piece, not from zero: pieces spanning 3..4 and 6..8 in x
    // give 3..8. Without a fixture, out stays as the caller left it.
    bool any = false;
    for (b2Fixture* fixture : fixtures) {
        const b2Shape* shape = fixture->GetShape();
        // Box2D pads polygons with a thin skin; the bounds are those of the shape itself.
        float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.0f;
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
            Bounds2D piece{FromB2(box.lowerBound) + Vec2{skin, skin},
                           FromB2(box.upperBound) - Vec2{skin, skin}};
            if (!any) {
                out = piece;
                any = true;
            } else {
                out.min = {std::min(out.min.x, piece.min.x), std::min(out.min.y, piece.min.y)};
                out.max = {std::max(out.max.x, piece.max.x), std::max(out.max.y, piece.max.y)};
            }
        }
    }
    return any;
}

}  // namespace engine
