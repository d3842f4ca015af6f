#pragma once

#include <cstdint>

#include <vector>

#include "engine/core/change_clock.h"
#include "engine/core/vec2.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/shape_outline.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;

/// The surface values every fixture of a collider shares.
struct FixtureMaterial {
    float density = 1.0f;     ///< mass per square world unit
    float friction = 0.4f;    ///< Coulomb friction, 0 and up
    float bounciness = 0.0f;  ///< restitution, 0..1
    bool sensor = false;      ///< a trigger: reports contacts, pushes nothing
};

/// The Box2D fixtures of one collider on the body that carries it.
class FixtureSet {
public:
    /// No fixtures yet.
    FixtureSet() = default;
    FixtureSet(const FixtureSet&) = delete;
    FixtureSet& operator=(const FixtureSet&) = delete;

    /// Replaces the fixtures with one per piece that is large enough, on `body`.
    void Build(b2Body& body, std::vector<ShapeOutline> outlines, const FixtureMaterial& material,
               Collider2D& owner);
    /// Destroys every fixture.
    void Clear();
    /// Destroys every fixture of a collider that leaves the world, without counting a change:
    /// nothing else rides on those fixtures, and the world ends their contacts itself.
    void Release();
    /// Forgets a fixture Box2D destroyed with its body; counted as a change unless the
    /// collider is leaving the world.
    void Forget(b2Fixture* fixture, bool counted);
    /// Forgets every fixture without touching Box2D (its world is gone).
    void ForgetAll() { fixtures.clear(); }
    /// Has the contacts of every fixture checked against the layers again.
    void Refilter();

    /// True when there is no fixture (no shape, or a shape scaled down to nothing).
    bool Empty() const { return fixtures.empty(); }
    /// The fixtures.
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures; }
    /// True when a fixture covers the world point.
    bool TestPoint(Vec2 point) const;
    /// The world rectangle around every fixture; false when there is none.
    bool Bounds(Bounds2D& out) const;

    /// Counts every change of any collider's fixtures (built, cleared, refiltered) and of what
    /// else decides their contacts, so a scan can tell that nothing but poses changed.
    static uint64_t Changes() { return changes; }
    /// Counts a change that decides contacts without touching the fixtures.
    static void NoteChange() {
        ++changes;
        ChangeClock::Tick();
    }

private:
    static inline uint64_t changes = 0;  // physics runs on the main thread only
    std::vector<b2Fixture*> fixtures;
};

}  // namespace engine
