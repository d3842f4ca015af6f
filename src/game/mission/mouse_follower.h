#pragma once

#include "engine/core/component.h"

namespace engine {
class Camera;
class TrailRenderer;
}  // namespace engine

/// Moves a trail effect under the pointer while the primary button (or the first finger) is
/// held, so the drawn route leaves a glowing streak.
class MouseFollower : public engine::Component {
public:
    /// Scene setting: the trail effect that is moved.
    engine::TrailRenderer* trailRenderer = nullptr;

    /// Finds the scene's camera.
    void Start() override;
    /// Puts the trail at the pointer's world point (z 0) while the button is held.
    void Update() override;

private:
    engine::Camera* mainCamera = nullptr;
};
