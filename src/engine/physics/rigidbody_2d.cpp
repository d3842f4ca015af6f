#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/fixture_set.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
b2Body* B2(const std::unique_ptr<PhysicsBody>& body) {
    return body ? body->Body() : nullptr;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    LeaveWorld();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType) {
        return;
    }
    bodyType = type;
    if (type == RigidbodyType2D::Static) {
        velocity = {};
        angularVelocity = 0.0f;
    }
    if (b2Body* b = B2(body)) {
        // Box2D ends the body's contacts on a type change; they are the same contacts. Switching
        // the body off and on has Box2D look for them again at the start of the next step
        // (not at its end), so that they go on without a gap.
        world->Reshape([&] {
            b->SetType(ToB2BodyType(type));
            if (b->IsEnabled()) {
                b->SetEnabled(false);
                b->SetEnabled(true);
            }
        });
        FixtureSet::NoteChange();  // the body's contacts are looked for again
        ApplyMass();
        ApplySleepPolicy();
    }
}

Vec2 Rigidbody2D::Velocity() const {
    b2Body* b = B2(body);
    return b ? FromB2(b->GetLinearVelocity()) : velocity;
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    if (bodyType == RigidbodyType2D::Static) {
        return;
    }
    velocity = value;
    if (b2Body* b = B2(body)) {
        b->SetLinearVelocity(ToB2(value));
        ApplySleepPolicy();
    }
}

float Rigidbody2D::AngularVelocity() const {
    b2Body* b = B2(body);
    return b ? ToDegrees(b->GetAngularVelocity()) : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (bodyType == RigidbodyType2D::Static) {
        return;
    }
    angularVelocity = degreesPerSecond;
    if (b2Body* b = B2(body)) {
        b->SetAngularVelocity(ToRadians(degreesPerSecond));
        ApplySleepPolicy();
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = B2(body);
    if (!b || bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        b->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
    AddForce(Vec2::Rotate(force, Rotation()), mode);
}

float Rigidbody2D::Mass() const {
    if (world) {
        world->Refresh();  // colliders added since the last step count
    }
    b2Body* b = B2(body);
    return b && bodyType == RigidbodyType2D::Dynamic ? b->GetMass() : mass;
}

void Rigidbody2D::SetMass(float value) {
    mass = std::max(0.0f, value);
    if (b2Body* b = B2(body); b && mass == 0.0f) {
        b->ResetMassData();
    }
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (b2Body* b = B2(body)) {
        b->SetGravityScale(value);
    }
}

void Rigidbody2D::SetLinearDamping(float value) {
    linearDamping = std::max(0.0f, value);
    if (b2Body* b = B2(body)) {
        b->SetLinearDamping(linearDamping);
    }
}

void Rigidbody2D::SetAngularDamping(float value) {
    angularDamping = std::max(0.0f, value);
    if (b2Body* b = B2(body)) {
        b->SetAngularDamping(angularDamping);
    }
}

void Rigidbody2D::SetUseFullKinematicContacts(bool value) {
    if (value != fullKinematicContacts) {
        fullKinematicContacts = value;
        FixtureSet::NoteChange();
    }
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (b2Body* b = B2(body)) {
        b->SetFixedRotation(value);
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (b2Body* b = B2(body)) {
        b->SetEnabled(value);
        FixtureSet::NoteChange();
    }
}

Vec2 Rigidbody2D::Position() const {
    b2Body* b = B2(body);
    return b ? FromB2(b->GetPosition()) : GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    b2Body* b = B2(body);
    return b ? ToDegrees(b->GetAngle()) : GetTransform().RotationZ();
}

void Rigidbody2D::MovePosition(Vec2 position) {
    pendingPosition = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    pendingRotation = degrees;
}

bool Rigidbody2D::IsAwake() const {
    // A resting kinematic body that Box2D skips is still in the simulation: it is moved,
    // found by queries and touched by everything that moves, so it counts as awake.
    b2Body* b = B2(body);
    return b && b->IsEnabled();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = B2(body)) {
        b->SetAwake(true);
    }
}

void Rigidbody2D::OnEnable() {
    JoinWorld();
}

void Rigidbody2D::OnDisable() {
    LeaveWorld();
}

void Rigidbody2D::JoinWorld() {
    if (world) {
        return;
    }
    world = &GetGameObject().GetScene().Extension<PhysicsWorld>();
    body = std::make_unique<PhysicsBody>(*world, GetTransform(), bodyType, this);
    ApplySettings();
    world->AddRigidbody(*this);
    TellColliders();
}

void Rigidbody2D::TellColliders() {
    for (Collider2D* collider : GetGameObject().GetComponentsInChildren<Collider2D>(true)) {
        collider->ForgetAttachedRigidbody();
    }
}

void Rigidbody2D::ApplySettings() {
    b2Body* b = B2(body);
    b->SetLinearVelocity(ToB2(velocity));
    b->SetAngularVelocity(ToRadians(angularVelocity));
    b->SetLinearDamping(linearDamping);
    b->SetAngularDamping(angularDamping);
    b->SetGravityScale(gravityScale);
    b->SetFixedRotation(freezeRotation);
    b->SetEnabled(simulated);
    ApplySleepPolicy();
}

void Rigidbody2D::ApplySleepPolicy() {
    // Only a kinematic body without velocity may rest: nothing but code moves it, through its
    // transform or a move that wakes it, so resting costs nothing and loses nothing. A
    // dynamic body never rests, so that a contact with something moved through its transform
    // is never missed.
    b2Body* b = B2(body);
    if (!b) {
        return;
    }
    bool still = b->GetLinearVelocity().LengthSquared() == 0.0f && b->GetAngularVelocity() == 0.0f;
    b->SetSleepingAllowed(bodyType == RigidbodyType2D::Kinematic && still);
}

void Rigidbody2D::LeaveWorld() {
    if (!world) {
        return;
    }
    if (B2(body)) {
        velocity = Velocity();
        angularVelocity = AngularVelocity();
    }
    body.reset();
    // The colliders leaving with it (its object is being switched off) are no change to the
    // others; one that stays moves to a body of its own.
    const std::vector<Collider2D*> riders =
        GetGameObject().GetComponentsInChildren<Collider2D>(true);
    const bool changesOthers = std::any_of(riders.begin(), riders.end(),
                                           [](const Collider2D* c) { return c->StaysInWorld(); });
    world->RemoveRigidbody(*this, changesOthers);
    world = nullptr;
    pendingPosition.reset();
    pendingRotation.reset();
    moving = false;
    TellColliders();
}

void Rigidbody2D::BeginStep(float seconds) {
    b2Body* b = B2(body);
    if (!b || (!pendingPosition && !pendingRotation) || seconds <= 0.0f) {
        return;
    }
    Vec2 target = pendingPosition.value_or(Position());
    float turn = pendingRotation.value_or(Rotation());
    pendingPosition.reset();
    pendingRotation.reset();
    if (bodyType == RigidbodyType2D::Static) {
        body->Teleport(target, turn);
        return;
    }
    velocity = Velocity();
    angularVelocity = AngularVelocity();
    b->SetLinearVelocity(ToB2((target - Position()) / seconds));
    b->SetAngularVelocity(ToRadians((turn - Rotation()) / seconds));
    moving = true;
}

void Rigidbody2D::EndStep() {
    if (!moving) {
        return;
    }
    moving = false;
    if (b2Body* b = B2(body)) {
        b->SetLinearVelocity(ToB2(velocity));
        b->SetAngularVelocity(ToRadians(angularVelocity));
        ApplySleepPolicy();
    }
}

void Rigidbody2D::ApplyMass() {
    b2Body* b = B2(body);
    if (!b || bodyType != RigidbodyType2D::Dynamic || mass <= 0.0f ||
        std::fabs(b->GetMass() - mass) <= 1e-6f * mass) {
        return;
    }
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass > 0.0f) {
        // Keep the shape of the inertia, scaled to the new mass.
        float arm = mass * b2Dot(data.center, data.center);
        float centred = (data.I - data.mass * b2Dot(data.center, data.center)) * mass / data.mass;
        data.I = centred > 1e-4f * arm && centred > 0.0f ? centred + arm : 0.0f;
    } else {
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass;
    b->SetMassData(&data);
}

void Rigidbody2D::ForgetWorld() {
    if (body) {
        body->Forget();
        body.reset();
    }
    world = nullptr;
}

}  // namespace engine
