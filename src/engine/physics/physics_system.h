#pragma once

#include "engine/core/frame_system.h"
#include "engine/physics/physics_settings.h"

namespace engine {

class World;

/// Steps the physics of every loaded scene at each fixed step of the frame loop and keeps
/// the world's PhysicsSettings. A time scale of 0 runs no fixed steps, so nothing moves.
class PhysicsSystem : public FrameSystem {
public:
    /// The world's physics system, added to it when it has none.
    static PhysicsSystem& Install(World& world);

    /// The layer names and collision matrix of this world.
    PhysicsSettings& Settings() { return settings; }
    /// Steps each loaded scene's physics by `step` seconds and delivers its contacts.
    void PhysicsStep(World& world, float step) override;

private:
    PhysicsSettings settings;
};

}  // namespace engine
