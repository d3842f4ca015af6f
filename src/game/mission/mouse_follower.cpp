/*
 * Drags a trail effect along with the held pointer, using the camera looked up once at start.
 */
#include "game/mission/mouse_follower.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"

void MouseFollower::Start() {
    mainCamera = engine::Camera::Main();
}

void MouseFollower::Update() {
    auto* input = engine::World::Current()->GetSystem<engine::InputSystem>();
    // With no trail, camera or input system, or nothing pressed, the trail stays where it was last
    // put.
    if (trailRenderer == nullptr || mainCamera == nullptr || input == nullptr ||
        !input->IsPrimaryPressed()) {
        return;
    }
    const engine::Vec3 world = mainCamera->ScreenToWorldPoint(input->PrimaryPosition());
    trailRenderer->GetTransform().SetPosition({world.x, world.y, 0.0f});
}
