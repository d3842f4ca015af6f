#pragma once

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <functional>
#include <utility>

namespace engine {

/// Walks the fixtures whose boxes overlap a rectangle of a Box2D world and hands each to a
/// function, which returns false to stop the walk.
class FixtureQuery : public b2QueryCallback {
public:
    using Visitor = std::function<bool(b2Fixture&)>;

    /// Visits the fixtures of `world` whose boxes overlap `box`.
    static void Run(const b2World& world, const b2AABB& box, Visitor visitor) {
        FixtureQuery query(std::move(visitor));
        world.QueryAABB(&query, box);
    }
    /// Box2D: one fixture whose box overlaps.
    bool ReportFixture(b2Fixture* fixture) override { return visit(*fixture); }

private:
    explicit FixtureQuery(Visitor visitor) : visit(std::move(visitor)) {}
    Visitor visit;
};

}  // namespace engine
