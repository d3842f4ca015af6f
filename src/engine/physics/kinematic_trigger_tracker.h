#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/contact_recorder.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class PhysicsSettings;

/// Box2D makes no contact between two bodies unless one is dynamic. The game still needs
/// triggers between a kinematic body and a static or kinematic one (an arrow reaching the
/// planet, an invincible ship in a view cone): after each step this tracker tests every
/// trigger on a non-dynamic body against the colliders of other non-dynamic bodies (at least
/// one of the two kinematic) and reports a trigger contact once per pair that starts to
/// overlap. Two static bodies never touch. A kinematic body that asks for full kinematic
/// contacts also collides, as a solid, with the solid colliders of other non-dynamic bodies:
/// a collision is reported once per pair that starts to overlap.
///
/// Only bodies that moved or changed since the last scan are tested again; the pairs of the
/// others stand as they were. Between changes of shapes, layers or switches (which look at
/// every body), a scan looks only at the kinematic bodies that are awake or were awake at the
/// last scan (the ones Box2D moves) and at the bodies put somewhere by code (NoteMoved): a
/// resting kinematic body and a static one stay where they are.
class KinematicTriggerTracker {
public:
    KinematicTriggerTracker(ContactRecorder& recorder, const PhysicsSettings& settings)
        : recorder(&recorder), settings(&settings) {}

    /// Finds the pairs overlapping now; queues a trigger contact for each new one.
    void Scan(b2World& world);
    /// Ends every pair of a collider that left the world.
    void ForgetCollider(uint64_t colliderId);
    /// `body` was put somewhere by code: the next scan looks at it.
    void NoteMoved(const b2Body& body);
    /// `body` is being destroyed: its pairs are found again without it.
    void ForgetBody(const b2Body& body);

private:
    // What a pair's overlap depends on, for one shape piece of a non-dynamic body.
    struct PieceState {
        uint64_t collider = 0;
        b2AABB box{};
        int layer = 0;
        bool sensor = false;
        bool solidContacts = false;  // its body asks for full kinematic contacts
        bool operator==(const PieceState& other) const;
    };
    // A non-dynamic body as it was at the last scan.
    struct BodyState {
        b2Transform pose{};
        bool enabled = false;
        std::vector<PieceState> pieces;
        uint64_t scan = 0;
    };
    // True when `body` differs from its state; the state is brought up to date. Unless
    // `shapesMayDiffer`, a body whose pose and on/off state stand is taken as unchanged.
    bool Changed(b2Body& body, BodyState& state, bool shapesMayDiffer);
    // Tests the pairs of `body`'s triggers and of the triggers touching its shapes.
    // The bodies a scan looks at; `whole` when every non-dynamic body must be.
    void Candidates(b2World& world, bool whole);
    // Looks at `body` once a scan: when it changed (or is new, or `everything`), it is tested.
    void Look(b2Body& body, bool shapesMayDiffer, bool everything);
    // Marks the colliders of `state` for testing again.
    void Retest(const std::vector<PieceState>& state);
    void TestBody(b2World& world, b2Body& body);
    void TestPair(b2Fixture& trigger, b2Fixture& touched);
    void TestSolidPair(b2Fixture& a, b2Fixture& b);
    // Takes `key` as overlapping now; true when it began to overlap in this scan.
    bool Found(const ContactRecorder::PairKey& key);

    ContactRecorder* recorder;
    const PhysicsSettings* settings;
    std::set<ContactRecorder::PairKey> overlapping;
    std::unordered_map<const b2Body*, BodyState> bodies;
    std::vector<PieceState> pieces;  // scratch for Changed
    // Per scan: the bodies to test, the colliders whose pairs are found again,
    // and the pairs taken out of `overlapping` for that (found again, they are not new).
    std::vector<b2Body*> changed;
    std::unordered_set<uint64_t> retest;
    std::set<ContactRecorder::PairKey> retested;
    std::vector<const b2Body*> moved;          // put somewhere by code since the last scan
    std::vector<const b2Body*> awakeLastScan;  // kinematic bodies awake at the last scan
    std::vector<const b2Body*> awakeNow;
    std::unordered_set<const b2Body*> extra;  // scratch: moved or awake last scan
    uint64_t scans = 0;
    uint64_t scannedSettingsVersion = 0;
    uint64_t scannedFixtureChanges = ~uint64_t{0};
};

}  // namespace engine
