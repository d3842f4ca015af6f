#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"

namespace engine {

class PoseListener;

/// Position, z rotation and scale of an object, relative to its parent. World values are
/// derived through the parents (rotation and scale are applied without shear).
class Transform : public Component {
public:
    /// Position relative to the parent, world units.
    Vec3 LocalPosition() const { return localPosition; }
    /// Sets the position relative to the parent.
    void SetLocalPosition(Vec3 value);
    /// Position in the world, world units.
    Vec3 Position() const;
    /// Sets the position in the world.
    void SetPosition(Vec3 value);

    /// Rotation about z relative to the parent, degrees counter-clockwise.
    float LocalRotationZ() const { return localRotationZ; }
    /// Sets the local z rotation in degrees.
    void SetLocalRotationZ(float degrees);
    /// Rotation about z in the world, degrees.
    float RotationZ() const;
    /// Sets the world z rotation in degrees.
    void SetRotationZ(float degrees);
    /// Euler angles relative to the parent (x and y are always 0), degrees in [0, 360).
    Vec3 LocalEulerAngles() const;
    /// Sets the local Euler angles; only z is used.
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotationZ(degrees.z); }
    /// Euler angles in the world, degrees in [0, 360).
    Vec3 EulerAngles() const;
    /// Sets the world Euler angles; only z is used.
    void SetEulerAngles(Vec3 degrees) { SetRotationZ(degrees.z); }
    /// World rotation as a quaternion.
    Quaternion Rotation() const { return Quaternion::EulerZ(RotationZ()); }
    /// Sets the world rotation from a quaternion.
    void SetRotation(Quaternion q) { SetRotationZ(q.EulerZDegrees()); }
    /// Local rotation as a quaternion.
    Quaternion LocalRotation() const { return Quaternion::EulerZ(localRotationZ); }
    /// Sets the local rotation from a quaternion.
    void SetLocalRotation(Quaternion q) { SetLocalRotationZ(q.EulerZDegrees()); }

    /// Scale relative to the parent.
    Vec3 LocalScale() const { return localScale; }
    /// Sets the scale relative to the parent.
    void SetLocalScale(Vec3 value);
    /// Scale in the world (product of the scales up the hierarchy).
    Vec3 LossyScale() const;

    /// The object's up direction in the world (unit length).
    Vec2 Up() const;
    /// The object's right direction in the world (unit length).
    Vec2 Right() const;
    /// Turns the object so that its up direction points along `direction`.
    void SetUp(Vec2 direction);

    /// A point of this object's space in the world.
    Vec3 TransformPoint(Vec3 local) const;
    /// A world point in this object's space.
    Vec3 InverseTransformPoint(Vec3 point) const;
    /// A direction of this object's space in the world (rotation only).
    Vec2 TransformDirection(Vec2 local) const;

    /// Moves by `delta` in world units.
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    /// Turns by `degrees` about z.
    void Rotate(float degrees) { SetLocalRotationZ(localRotationZ + degrees); }

    /// The parent's transform, or null.
    Transform* Parent() const;
    /// Puts the object under `parent` (null: root), keeping its world pose when asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Number of children.
    int ChildCount() const;
    /// The child at `index` (0-based), or null.
    Transform* GetChild(int index) const;
    /// A descendant by path of names, or null.
    Transform* Find(const std::string& path) const;

    /// Counts changes made to this transform (by code); parents are not included.
    uint64_t Version() const { return version; }
    /// Counts changes of the world pose, this transform's own or through a parent, made since
    /// the pose was last read: read Position() (or any world value), then this count; while
    /// the count stays the same, so does the world pose.
    uint64_t WorldVersion() const { return worldVersion; }

    /// Has `listener` told of every move of the world pose after the pose was read (each
    /// change that makes a read pose stale is told once; read the pose again to hear of the
    /// next). The listener stays until removed and must be removed before it ends.
    void AddPoseListener(PoseListener& listener);
    /// Stops telling `listener`.
    void RemovePoseListener(PoseListener& listener);

    // Driven by GameObject.
    /// Drops the remembered world pose of this transform and everything below it (it or a
    /// parent moved, or it changed parent).
    void MarkWorldChanged();

private:
    // The world pose as last derived through the parents; worked out again after a change.
    // Whenever a transform's pose is stale, so are those of everything below it.
    struct WorldPose {
        Vec3 position;
        float rotationZ = 0.0f;
        Vec3 scale;
    };
    const WorldPose& World() const;

    Vec3 localPosition{};
    float localRotationZ = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    uint64_t version = 0;
    uint64_t worldVersion = 0;
    mutable WorldPose world;
    mutable bool worldKnown = false;
    std::vector<PoseListener*> poseListeners;
};

}  // namespace engine
