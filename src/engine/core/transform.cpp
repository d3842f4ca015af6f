/*
 * Keeps an object's local pose and derives its world pose through the parents on demand. Setters
 * for world values convert to local ones first, and the local setters store the value, raise
 * `version` and call MarkWorldChanged. That drops the remembered pose here and below, and the next
 * read through World works it out again. Parent and child links are not stored here but asked of
 * the GameObject.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/pose_listener.h"

namespace engine {

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. A tiny negative angle
// can round up to exactly 360 when shifted, which the last line turns into 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
// An axis scaled to nearly zero has no inverse; it gives 0 here rather than infinity or NaN.
float SafeDivide(float value, float by) {
    return std::fabs(by) < 1e-12f ? 0.0f : value / by;
}
}  // namespace

void Transform::MarkWorldChanged() {
    // Stopping here also makes repeated moves cheap: ten position changes without a read in
    // between walk the children and tell the listeners at most once.
    if (!worldKnown) {
        return;  // nothing below holds a pose either
    }
    // A known pose is known up the whole line of parents, so every change that moves this
    // transform in the world passes here while its pose is known: the count never misses one.
    worldKnown = false;
    ++worldVersion;
    for (PoseListener* listener : poseListeners) {
        listener->OnPoseChanged();
    }
    for (const auto& child : GetGameObject().Children()) {
        child->GetTransform().MarkWorldChanged();
    }
}

const Transform::WorldPose& Transform::World() const {
    if (worldKnown) {
        return world;
    }
    // Scale comes first, then rotation, then the offset. With a parent at (10, 0), turned 90
    // degrees and scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), and ends at (10, 2). The
    // parent's World call also leaves every ancestor's pose known, which MarkWorldChanged relies
    // on.
    if (const Transform* parent = Parent()) {
        const WorldPose& above = parent->World();
        Vec2 scaled{localPosition.x * above.scale.x, localPosition.y * above.scale.y};
        Vec2 turned = Vec2::Rotate(scaled, above.rotationZ);
        world.position = {above.position.x + turned.x, above.position.y + turned.y,
                          above.position.z + localPosition.z * above.scale.z};
        world.rotationZ = above.rotationZ + localRotationZ;
        world.scale = Vec3::Scale(above.scale, localScale);
    } else {
        world = {localPosition, localRotationZ, localScale};
    }
    worldKnown = true;
    return world;
}

void Transform::SetLocalPosition(Vec3 value) {
    localPosition = value;
    ++version;
    MarkWorldChanged();
}

void Transform::AddPoseListener(PoseListener& listener) {
    poseListeners.push_back(&listener);
}

void Transform::RemovePoseListener(PoseListener& listener) {
    std::erase(poseListeners, &listener);
}

Vec3 Transform::Position() const {
    return World().position;
}

void Transform::SetPosition(Vec3 value) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotationZ = degrees;
    ++version;
    MarkWorldChanged();
}

float Transform::RotationZ() const {
    return World().rotationZ;
}

void Transform::SetRotationZ(float degrees) {
    const Transform* parent = Parent();
    // Undoes the sum made in World: under a parent at 30 degrees, asking for 90 stores 60. The
    // result is not wrapped; only the Euler angle getters do that.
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
    MarkWorldChanged();
}

Vec3 Transform::LossyScale() const {
    return World().scale;
}

Vec2 Transform::Up() const {
    return Vec2::Rotate({0.0f, 1.0f}, RotationZ());
}

Vec2 Transform::Right() const {
    return Vec2::Rotate({1.0f, 0.0f}, RotationZ());
}

void Transform::SetUp(Vec2 direction) {
    // A direction of almost no length has no angle, so the rotation is left alone.
    if (direction.SqrMagnitude() < 1e-12f) {
        return;
    }
    // atan2 measures from the x axis, while up lies 90 degrees further on: direction (0, 1) gives
    // rotation 0 and (1, 0) gives -90.
    SetRotationZ(std::atan2(direction.y, direction.x) * Mathf::RAD_TO_DEG - 90.0f);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const WorldPose& pose = World();
    Vec2 scaled{local.x * pose.scale.x, local.y * pose.scale.y};
    Vec2 turned = Vec2::Rotate(scaled, pose.rotationZ);
    return {pose.position.x + turned.x, pose.position.y + turned.y,
            pose.position.z + local.z * pose.scale.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
    const WorldPose& pose = World();
    // Undoes TransformPoint in reverse order: offset, rotation, then scale. For a pose at (10, 0),
    // 90 degrees and scale 2, the point (10, 2) becomes (0, 2), then (2, 0), then (1, 0).
    Vec2 turned =
        Vec2::Rotate({point.x - pose.position.x, point.y - pose.position.y}, -pose.rotationZ);
    return {SafeDivide(turned.x, pose.scale.x), SafeDivide(turned.y, pose.scale.y),
            SafeDivide(point.z - pose.position.z, pose.scale.z)};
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
