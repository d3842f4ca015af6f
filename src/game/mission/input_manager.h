#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/core/vec2.h"
#include "engine/input/input_action.h"

namespace engine {
class Camera;
class InputActionMap;
}  // namespace engine

/// Turns the "Player" map's pointer actions into world positions and publishes them to the
/// whole game: positions while the pointer is held, and the release.
class InputManager : public engine::Component {
public:
    /// Raised with the world position (world units) on each pointer report while pressed.
    static engine::Event<engine::Vec2> OnPositionChange;
    /// Raised right after OnPositionChange with the same position.
    static engine::Event<engine::Vec2> OnPositionPress;
    /// Raised when the pointer is released.
    static engine::Event<> OnRelease;

    /// Finds the action map and the camera and listens to both actions.
    void Awake() override;
    /// Enables the "Player" map.
    void OnEnable() override;
    /// Disables the "Player" map.
    void OnDisable() override;
    /// Stops listening to the actions.
    void OnDestroy() override;

    /// Converts a screen position (output pixels) to the world and publishes it while pressed.
    void SetScreenToWorldPoint(engine::Vec2 position);
    /// Records the press state; a release publishes OnRelease.
    void ReadPressValue(bool pressed);
    /// The last press state read.
    bool IsPressed() const { return isPressed; }

private:
    engine::InputActionMap* playerInput = nullptr;
    engine::Camera* mainCamera = nullptr;
    bool isPressed = false;
    engine::Subscription positionSubscription;
    engine::Subscription pressSubscription;
};
