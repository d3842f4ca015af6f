/*
 * Gives a world a single physics system, added on first request, and passes each fixed step on to
 * its loaded scenes.
 */
#include "engine/physics/physics_system.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Install(World& world) {
    if (PhysicsSystem* system = world.GetSystem<PhysicsSystem>()) {
        return *system;
    }
    return static_cast<PhysicsSystem&>(world.AddSystem(std::make_unique<PhysicsSystem>()));
}

void PhysicsSystem::PhysicsStep(World& world, float step) {
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        // Looks the physics up without adding it, so scenes that have none are skipped.
        if (PhysicsWorld* physics = scene->FindExtension<PhysicsWorld>()) {
            physics->Step(step);
        }
    }
}

}  // namespace engine
