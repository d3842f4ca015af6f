/*
 * Turns an object towards one target angle after another by interpolating a share of the remaining
 * way each frame. The data must be initialised before the first activation, because the target
 * rotations are built only then; a later Initialize changes speed and tolerance but not the
 * targets.
 */
#include "game/objects/rotable_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

/// Degrees between two rotations, as the sweep measures them.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from pushing acos out of its domain.
    const float d = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
    // Angles under about 0.16 degrees count as zero, so even a zero tolerance can be met.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * RAD_TO_DEG;
}

}  // namespace

void RotableObject::SetData(const std::optional<Quorvell::Data::RotationData>& record) {
    data = record;
}

void RotableObject::Initialize() {
    if (!data) {
        engine::Debug::LogWarning("Missing data!");
        return;
    }
    speed = data->speed;
    angleOffset = data->angleOffset;
    rotationAngles = data->rotationAngles;
}

void RotableObject::OnEnable() {
    if (!anglesBuilt) {
        anglesBuilt = true;
        InitializeRotationAngles();
    }
}

void RotableObject::InitializeRotationAngles() {
    for (float degrees : rotationAngles) {
        rotationAnglesList.push_back(engine::Quaternion::EulerZ(degrees));
    }
}

void RotableObject::Update() {
    if (rotationAnglesList.empty()) {
        SetEnabled(false);
        return;
    }
    // A single angle is held once reached: the step stays on the last entry.
    step = std::clamp(step, 0, static_cast<int>(rotationAnglesList.size()) - 1);
    const engine::Quaternion target = rotationAnglesList[static_cast<size_t>(step)];
    engine::Transform& transform = GetTransform();
    // The cap at 1 keeps a long frame from overshooting. Speed 2 and a frame of 0.02 s cover 4% of
    // what remains.
    const float factor = std::clamp(speed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    const engine::Quaternion rotation =
        engine::Quaternion::Lerp(transform.Rotation(), target, factor);
    transform.SetRotation(rotation);
    angle = AngleBetween(rotation, target);
    if (angle <= angleOffset) {
        returnPhase = CheckIfReturnPhase();
        SetNextStep();
    }
}

bool RotableObject::CheckIfReturnPhase() const {
    // With two angles, step 0 gives false and leads to 1, and step 1 gives true and leads back to
    // 0.
    return step != 0 && step < static_cast<int>(rotationAnglesList.size());
}

void RotableObject::SetNextStep() {
    step = returnPhase ? step - 1 : step + 1;
}
