#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/vec2.h"
#include "engine/physics/force_mode_2d.h"
#include "engine/physics/rigidbody_type_2d.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;

/// Puts its object under the physics simulation: the colliders of the object and of its
/// children ride on this body. The body exists while the component is active and enabled (a
/// pooled, inactive object has none); its settings and velocities are kept in between.
/// Code that moves the transform teleports the body before the next step; a body that moves
/// by itself (dynamic, or kinematic with a velocity) moves its transform after each step.
/// The world has no gravity and bodies never fall asleep. The solver moves a body at most 2
/// world units and 90 degrees per step (100 units/s and 4500 degrees/s at 50 steps a second).
class Rigidbody2D : public Component {
public:
    /// A dynamic body at rest.
    Rigidbody2D();
    /// Destroys the body if it still exists.
    ~Rigidbody2D() override;

    /// Static, kinematic or dynamic (dynamic unless set).
    RigidbodyType2D BodyType() const { return bodyType; }
    /// Changes the body type; contacts under way are kept, not begun again.
    void SetBodyType(RigidbodyType2D type);
    /// Linear velocity, world units/s.
    Vec2 Velocity() const;
    /// Sets the linear velocity, world units/s (a static body keeps 0).
    void SetVelocity(Vec2 value);
    /// Angular velocity, degrees/s counter-clockwise.
    float AngularVelocity() const;
    /// Sets the angular velocity, degrees/s (a static body keeps 0).
    void SetAngularVelocity(float degreesPerSecond);
    /// Pushes a dynamic body at its centre: a force for the next step or an instant impulse
    /// (mass × world units/s² or mass × world units/s); other bodies ignore it.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// AddForce with the force given in the body's own axes (x along its right).
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    /// Mass of a dynamic body, mass units: as set, else area × density of its colliders.
    float Mass() const;
    /// Sets the mass, mass units; 0 goes back to the colliders' area × density.
    void SetMass(float value);
    /// Share of gravity the body feels (1 unless set; the world has no gravity).
    float GravityScale() const { return gravityScale; }
    /// Sets the share of gravity.
    void SetGravityScale(float value);
    /// Slowing of the linear velocity, 1/s (0 unless set; negative counts as 0).
    float LinearDamping() const { return linearDamping; }
    /// Sets the linear damping, 1/s.
    void SetLinearDamping(float value);
    /// Slowing of the angular velocity, 1/s (0.05 unless set; negative counts as 0).
    float AngularDamping() const { return angularDamping; }
    /// Sets the angular damping, 1/s.
    void SetAngularDamping(float value);
    /// True when contacts and forces cannot turn the body.
    bool FreezeRotation() const { return freezeRotation; }
    /// Keeps the body from turning (or lets it turn).
    void SetFreezeRotation(bool value);
    /// True when a kinematic body also touches other kinematic and static bodies as a solid:
    /// both sides are told of the collision when it begins (false unless set). Triggers touch
    /// them either way.
    bool UseFullKinematicContacts() const { return fullKinematicContacts; }
    /// Lets a kinematic body collide with other kinematic and static bodies (or not).
    void SetUseFullKinematicContacts(bool value);
    /// True while the body takes part in the simulation (true unless set).
    bool IsSimulated() const { return simulated; }
    /// Takes the body and its colliders out of the simulation and the queries, or back in.
    void SetSimulated(bool value);

    /// The body's position, world units (the transform's while there is no body).
    Vec2 Position() const;
    /// The body's rotation, degrees counter-clockwise.
    float Rotation() const;
    /// Moves the body to `position` (world units) during the next step, sweeping through
    /// what lies between, as kinematic bodies are meant to be moved (2 units at most).
    void MovePosition(Vec2 position);
    /// Turns the body to `degrees` during the next step.
    void MoveRotation(float degrees);
    /// True while the body exists and is simulated (a body at rest is never left behind).
    bool IsAwake() const;
    /// Wakes the body (kept for callers written for engines whose bodies sleep).
    void WakeUp();

    /// Creates the body in the scene's physics world.
    void OnEnable() override;
    /// Destroys the body, keeping its velocities for the next time.
    void OnDisable() override;

    // Driven by the physics world.
    /// Creates the body in the physics world of the object's scene (idempotent).
    void JoinWorld();
    /// Destroys the body and leaves the physics world.
    void LeaveWorld();
    /// The body, or null while the component is not active and enabled.
    PhysicsBody* GetPhysicsBody() const { return body.get(); }
    /// The physics world of the body, or null.
    PhysicsWorld* GetPhysicsWorld() const { return world; }
    /// Before a step of `seconds`: starts the moves asked for by MovePosition / MoveRotation.
    void BeginStep(float seconds);
    /// After the step: ends those moves.
    void EndStep();
    /// Gives a dynamic body the mass that was set, after its colliders changed.
    void ApplyMass();
    /// Forgets the physics world, which is being destroyed.
    void ForgetWorld();

private:
    void ApplySettings();
    void ApplySleepPolicy();
    void TellColliders();

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vec2 velocity;
    float angularVelocity = 0.0f;  // degrees/s
    float mass = 0.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool freezeRotation = false;
    bool simulated = true;
    bool fullKinematicContacts = false;
    std::optional<Vec2> pendingPosition;
    std::optional<float> pendingRotation;
    bool moving = false;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<PhysicsBody> body;
};

}  // namespace engine
