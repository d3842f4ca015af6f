#pragma once

#include <cstdint>
#include <set>

#include "engine/physics/contact_recorder.h"

class b2World;

namespace engine {

class PhysicsSettings;

/// Box2D makes no contact between two bodies unless one is dynamic. The game still needs
/// triggers between a kinematic body and a static or kinematic one (an arrow reaching the
/// planet, an invincible ship in a view cone): after each step this tracker tests every
/// trigger on a non-dynamic body against the colliders of other non-dynamic bodies (at least
/// one of the two kinematic) and reports a trigger contact once per pair that starts to
/// overlap. Two static bodies never touch.
class KinematicTriggerTracker {
public:
    KinematicTriggerTracker(ContactRecorder& recorder, const PhysicsSettings& settings)
        : recorder(&recorder), settings(&settings) {}

    /// Finds the pairs overlapping now; queues a trigger contact for each new one.
    void Scan(b2World& world);
    /// Ends every pair of a collider that left the world.
    void ForgetCollider(uint64_t colliderId);

private:
    ContactRecorder* recorder;
    const PhysicsSettings* settings;
    std::set<ContactRecorder::PairKey> overlapping;
};

}  // namespace engine
