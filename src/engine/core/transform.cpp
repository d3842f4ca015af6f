#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"

namespace engine {

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
float SafeDivide(float value, float by) {
    return std::fabs(by) < 1e-12f ? 0.0f : value / by;
}
}  // namespace

void Transform::SetLocalPosition(Vec3 value) {
    localPosition = value;
    ++version;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 value) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotationZ = degrees;
    ++version;
}

float Transform::RotationZ() const {
    const Transform* parent = Parent();
    return parent ? parent->RotationZ() + localRotationZ : localRotationZ;
}

void Transform::SetRotationZ(float degrees) {
    const Transform* parent = Parent();
    SetLocalRotationZ(parent ? degrees - parent->RotationZ() : degrees);
}

Vec3 Transform::LocalEulerAngles() const {
    return {0.0f, 0.0f, Wrap360(localRotationZ)};
}

Vec3 Transform::EulerAngles() const {
    return {0.0f, 0.0f, Wrap360(RotationZ())};
}

void Transform::SetLocalScale(Vec3 value) {
    localScale = value;
    ++version;
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vec3::Scale(parent->LossyScale(), localScale) : localScale;
}

Vec2 Transform::Up() const {
    return Vec2::Rotate({0.0f, 1.0f}, RotationZ());
}

Vec2 Transform::Right() const {
    return Vec2::Rotate({1.0f, 0.0f}, RotationZ());
}

void Transform::SetUp(Vec2 direction) {
    if (direction.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotationZ(std::atan2(direction.y, direction.x) * Mathf::RAD_TO_DEG - 90.0f);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scale = LossyScale();
    Vec2 scaled{local.x * scale.x, local.y * scale.y};
    Vec2 turned = Vec2::Rotate(scaled, RotationZ());
    Vec3 origin = Position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 origin = Position();
    Vec2 turned = Vec2::Rotate({world.x - origin.x, world.y - origin.y}, -RotationZ());
    Vec3 scale = LossyScale();
    return {SafeDivide(turned.x, scale.x), SafeDivide(turned.y, scale.y),
            SafeDivide(world.z - origin.z, scale.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    return Vec2::Rotate(local, RotationZ());
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return static_cast<int>(GetGameObject().Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject().Children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return &children[static_cast<size_t>(index)]->GetTransform();
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* found = GetGameObject().Find(path);
    return found ? &found->GetTransform() : nullptr;
}

}  // namespace engine
