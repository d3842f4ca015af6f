/*
 * Turns pointer input from the "Player" action map into static events in world units. Awake finds
 * the camera and the map, then subscribes one handler to each action. The press handler records
 * the held state, which the position handler checks before it converts and publishes a point.
 * OnEnable and OnDisable switch the map on and off.
 */
#include "game/mission/input_manager.h"

#include "engine/core/world.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_actions.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

engine::Event<engine::Vec2> InputManager::OnPositionChange;
engine::Event<engine::Vec2> InputManager::OnPositionPress;
engine::Event<> InputManager::OnRelease;

void InputManager::Awake() {
    mainCamera = engine::Camera::Main();
    auto* input = engine::World::Current()->GetSystem<engine::InputSystem>();
    if (input == nullptr) {
        return;
    }
    playerInput = input->Actions().FindActionMap(engine::InputActions::PLAYER);
    if (playerInput == nullptr) {
        return;
    }
    if (auto* position = playerInput->FindAction(engine::InputActions::MOUSE_POSITION)) {
        positionSubscription = position->OnPerformed.Subscribe(
            [this](const engine::InputValue& value) { SetScreenToWorldPoint(value.vector); });
    }
    if (auto* press = playerInput->FindAction(engine::InputActions::MOUSE_LEFT)) {
        pressSubscription = press->OnPerformed.Subscribe(
            [this](const engine::InputValue& value) { ReadPressValue(value.pressed); });
    }
}

void InputManager::OnEnable() {
    if (playerInput != nullptr) {
        playerInput->Enable();
    }
}

void InputManager::OnDisable() {
    if (playerInput != nullptr) {
        playerInput->Disable();
    }
}

void InputManager::OnDestroy() {
    // Both handlers capture the bare this pointer, so they must be unsubscribed before the
    // component goes away.
    positionSubscription.Reset();
    pressSubscription.Reset();
}

void InputManager::SetScreenToWorldPoint(engine::Vec2 position) {
    // A camera that was missing at Awake is looked up again on each report.
    if (mainCamera == nullptr) {
        mainCamera = engine::Camera::Main();
    }
    if (mainCamera == nullptr || !isPressed) {
        return;
    }
    engine::Vec3 world = mainCamera->ScreenToWorldPoint(position);
    const engine::Vec2 point{world.x, world.y};
    if (!OnPositionChange.Empty()) {
        OnPositionChange.Invoke(point);
    }
    if (!OnPositionPress.Empty()) {
        OnPositionPress.Invoke(point);
    }
}

void InputManager::ReadPressValue(bool pressed) {
    isPressed = pressed;
    // The previous state is not compared, so each unpressed report raises OnRelease, even without
    // an earlier press.
    if (!pressed && !OnRelease.Empty()) {
        OnRelease.Invoke();
    }
}
