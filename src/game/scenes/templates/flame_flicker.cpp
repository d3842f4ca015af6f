#include "game/scenes/templates/flame_flicker.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

void FlameFlicker::Awake() {
    baseLength = GetTransform().LocalScale().y;
}

void FlameFlicker::Update() {
    phase += engine::Time::DeltaTime() * rate;
    // Two waves of unrelated rates read as a living flame rather than a pulse.
    const float waver = 0.6f * std::sin(phase) + 0.4f * std::sin(phase * 2.7f + 1.3f);
    engine::Vec3 scale = GetTransform().LocalScale();
    scale.y = baseLength * (1.0f + amount * waver);
    GetTransform().SetLocalScale(scale);
}

void FlameFlicker::OnDisable() {
    engine::Vec3 scale = GetTransform().LocalScale();
    scale.y = baseLength;
    GetTransform().SetLocalScale(scale);
}
