/*
 * At 100 degrees per second, a real frame of 0.02 s turns by -2 degrees.
 */
#include "game/objects/rotate_system.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void RotateSystem::Update() {
    GetTransform().Rotate(-rotationSpeed * engine::Time::UnscaledDeltaTime());
}
