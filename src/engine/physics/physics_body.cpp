/*
 * Keeps a Box2D body and a transform in step by comparing each side with the pose remembered at
 * the last sync. PullFromTransform carries code's moves to the body, PushToTransform carries the
 * step's moves back, and each calls RememberPoses after copying so that its own write is not taken
 * for a new move. OnPoseChanged queues the body with its world for the next refresh. After Forget,
 * pulling and pushing do nothing.
 */
#include "engine/physics/physics_body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
bool IsFinite(Vec2 p, float degrees) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(degrees);
}
}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& physics, Transform& followed, RigidbodyType2D type,
                         Rigidbody2D* rigidbody)
    : world(&physics), transform(&followed), owner(rigidbody) {
    b2BodyDef def;
    def.type = ToB2BodyType(type);
    Vec2 position = followed.Position().XY();
    float rotation = followed.RotationZ();
    // A pose that is not finite is left out, so the body starts at Box2D's default, the origin
    // with angle 0.
    if (IsFinite(position, rotation)) {
        def.position = ToB2(position);
        def.angle = ToRadians(rotation);
    }
    body = physics.Box2D().CreateBody(&def);
    RememberPoses();
    order = physics.AddBody(*this);
    followed.AddPoseListener(*this);
}

PhysicsBody::~PhysicsBody() {
    transform->RemovePoseListener(*this);
    // RemoveBody reads the Box2D body, so it has to run before DestroyBody. After Forget the world
    // is not touched.
    if (body) {
        world->RemoveBody(*this);
        world->Box2D().DestroyBody(body);
    }
}

void PhysicsBody::RememberPoses() {
    transformPosition = transform->Position().XY();
    transformRotation = transform->RotationZ();
    bodyPosition = FromB2(body->GetPosition());
    bodyAngle = body->GetAngle();
    transformWorldVersion = transform->WorldVersion();
}

void PhysicsBody::PullFromTransform() {
    if (!body || transform->WorldVersion() == transformWorldVersion) {
        return;
    }
    Vec2 position = transform->Position().XY();
    float rotation = transform->RotationZ();
    // The count can rise while x, y and rotation stay equal; storing it alone spares the body a
    // teleport and a renewed search for contacts.
    if (position == transformPosition && rotation == transformRotation) {
        transformWorldVersion = transform->WorldVersion();
        return;
    }
    if (!IsFinite(position, rotation)) {
        if (!reportedBadPose) {
            Debug::LogError("\"" + transform->GetGameObject().GetName() +
                            "\" was moved to a position or rotation that is not a number; its "
                            "body stays where it was");
            reportedBadPose = true;
        }
        // The old count is kept, so a later pull tests the pose again, while the flag holds back a
        // repeated error.
        return;
    }
    reportedBadPose = false;
    body->SetTransform(ToB2(position), ToRadians(rotation));
    world->NotePlaced(*body);
    RememberPoses();
}

void PhysicsBody::PushToTransform() {
    if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) {
        return;
    }
    Vec2 position = FromB2(body->GetPosition());
    float angle = body->GetAngle();
    if (position == bodyPosition && angle == bodyAngle) {
        return;
    }
    float depth = transform->Position().z;
    transform->SetPosition({position.x, position.y, depth});
    // Rotation is written only when the angle changed; otherwise the trip through radians could
    // alter the degrees code had set.
    if (angle != bodyAngle) {
        transform->SetRotationZ(ToDegrees(angle));
    }
    RememberPoses();
}

void PhysicsBody::Teleport(Vec2 position, float degrees) {
    float depth = transform->Position().z;
    transform->SetPosition({position.x, position.y, depth});
    transform->SetRotationZ(degrees);
    PullFromTransform();
}

void PhysicsBody::Forget() {
    body = nullptr;
}

void PhysicsBody::OnPoseChanged() {
    if (body && !moveNoted) {
        moveNoted = true;
        world->NoteMoved(*this);
    }
}

}  // namespace engine
