#pragma once

#include <cstdint>

#include "engine/core/pose_listener.h"
#include "engine/core/vec2.h"
#include "engine/physics/rigidbody_type_2d.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class Transform;

/// One Box2D body and the transform it stays in step with: a rigid body's, or the static body
/// of a collider that has no rigid body. Before a step the body takes the pose its transform
/// was given by code; after it a moving body hands its pose back to the transform.
class PhysicsBody final : public PoseListener {
public:
    /// Creates the body at the transform's pose and registers it with `world`.
    PhysicsBody(PhysicsWorld& world, Transform& transform, RigidbodyType2D type,
                Rigidbody2D* owner);
    /// Destroys the body (with the fixtures still on it) unless its world is gone.
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    /// The Box2D body, or null once the world is gone.
    b2Body* Body() const { return body; }
    /// The transform the body follows and moves.
    Transform& GetTransform() const { return *transform; }
    /// The rigid body this body belongs to, or null for a collider's own static body.
    Rigidbody2D* Owner() const { return owner; }

    /// Teleports the body when code moved or turned its transform since the last sync.
    void PullFromTransform();
    /// Hands a moved body's pose to its transform (static and switched-off bodies keep it).
    void PushToTransform();
    /// Puts body and transform at once at `position` (world units) and `degrees`.
    void Teleport(Vec2 position, float degrees);
    /// Drops the body without touching Box2D: its world was destroyed.
    void Forget();

    /// Where the body stands in its world's order of registration (bodies are synced in it).
    uint64_t Order() const { return order; }
    /// Tells the world that the transform moved (once until the world takes the note).
    void OnPoseChanged() override;
    /// The world took the note of a move (engine use).
    void ClearMoveNote() { moveNoted = false; }

private:
    void RememberPoses();

    PhysicsWorld* world;
    Transform* transform;
    Rigidbody2D* owner;
    b2Body* body = nullptr;
    Vec2 transformPosition;              // the transform's pose at the last sync, world units
    float transformRotation = 0.0f;      // degrees
    Vec2 bodyPosition;                   // the body's pose at the last sync, world units
    float bodyAngle = 0.0f;              // radians
    uint64_t transformWorldVersion = 0;  // the transform's world count at the last sync
    uint64_t order = 0;
    bool moveNoted = false;  // the world holds a note that the transform moved
    bool reportedBadPose = false;
};

}  // namespace engine
