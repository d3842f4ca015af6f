/*
 * Checks that physics installs itself when the first body appears, even when a system creates that
 * body in the middle of a frame while the world is walking its systems.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/frame_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

// Wakes a moving body while reading input, as a press that takes a projectile from the pool.
class Launcher : public engine::FrameSystem {
public:
    void ReadInput(engine::World& world) override {
        // Launches once, in the first frame; later frames find the body set.
        if (body) {
            return;
        }
        engine::GameObject* shell = world.Scenes().ActiveScene()->CreateGameObject("Shell");
        shell->AddComponent<engine::CircleCollider2D>(0.1f);
        body = shell->AddComponent<engine::Rigidbody2D>();
        body->SetVelocity({1.0f, 0.0f});
    }
    engine::Rigidbody2D* body = nullptr;
};

TEST(PhysicsInstallTest, TheFirstBodyInstallsThePhysicsEvenWhileTheSystemsRun) {
    engine::World world;
    // The launcher creates its shell in the active scene, so one must be loaded before the first
    // frame.
    world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
    world.Scenes().LoadSceneNow("Test");
    auto& launcher = static_cast<Launcher&>(world.AddSystem(std::make_unique<Launcher>()));
    world.AddSystem(std::make_unique<engine::FrameSystem>());  // one more to walk after it
    EXPECT_EQ(world.GetSystem<engine::PhysicsSystem>(), nullptr);
    for (int i = 0; i < 50; ++i) {
        world.Frame(0.02f);
    }
    ASSERT_NE(world.GetSystem<engine::PhysicsSystem>(), nullptr);
    EXPECT_EQ(&engine::PhysicsSystem::Install(world), world.GetSystem<engine::PhysicsSystem>());
    ASSERT_NE(launcher.body, nullptr);
    // 50 frames of 0.02 at speed 1 make 1.0. Losing even the installing frame's step would give
    // 0.98 and fail.
    EXPECT_NEAR(launcher.body->GetTransform().Position().x, 1.0f, 1e-3f);
}

}  // namespace
