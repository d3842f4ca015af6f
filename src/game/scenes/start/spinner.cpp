/*
 * Each update lowers the Z rotation by speed times unscaled frame time: 270 at 0.02 s turns 5.4
 * degrees.
 */
#include "game/scenes/start/spinner.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Spinner::Update() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotationZ(transform.LocalRotationZ() -
                                degreesPerSecond * engine::Time::UnscaledDeltaTime());
}
