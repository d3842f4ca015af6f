#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/change_clock.h"
#include "engine/core/component.h"
#include "engine/core/pose_listener.h"
#include "engine/core/vec2.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/fixture_set.h"
#include "engine/physics/shape_outline.h"
#include "engine/physics/shape_placement.h"

class b2Fixture;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;
class Scene;

/// The base of the 2D collider kinds: a shape on the object's layer that touches other
/// colliders, solid or as a trigger. It rides on the rigid body of its object or of the
/// nearest parent that has one, or else on a static body of its own. The shape follows the
/// object's scale and its place under the body; a collider that is not active and enabled
/// (a pooled, inactive object) touches nothing and is found by no query.
class Collider2D : public Component, public PoseListener {
public:
    /// A collider with no offset, solid, density 1, friction 0.4, bounciness 0.
    Collider2D();
    /// Leaves the physics world if still in it.
    ~Collider2D() override;

    /// Shift of the shape from the object's origin, local units (scaled with the object).
    Vec2 Offset() const { return offset; }
    /// Sets the shift of the shape, local units.
    void SetOffset(Vec2 value);
    /// True when the collider is a trigger: it reports contacts but pushes nothing.
    bool IsTrigger() const { return material.sensor; }
    /// Makes the collider a trigger or a solid.
    void SetIsTrigger(bool value);
    /// Mass per square world unit of the shape (0 and up; 1 unless set).
    float Density() const { return material.density; }
    /// Sets the density, mass per square world unit (negative counts as 0).
    void SetDensity(float value);
    /// Friction of the surface (0 and up; 0.4 unless set).
    float Friction() const { return material.friction; }
    /// Sets the friction (negative counts as 0).
    void SetFriction(float value);
    /// Bounciness (restitution) of the surface, 0..1 (0 unless set).
    float Bounciness() const { return material.bounciness; }
    /// Sets the bounciness, clamped to 0..1.
    void SetBounciness(float value);

    /// The world rectangle around the shape, world units (a point at the object's position
    /// when the collider has no shape in the world).
    Bounds2D Bounds() const;
    /// The rigid body the collider rides on: on its object or the nearest parent, active and
    /// enabled; null when it sits on its own static body.
    Rigidbody2D* AttachedRigidbody() const;
    /// True when the world point lies inside the shape.
    bool OverlapPoint(Vec2 point) const;

    /// Joins the scene's physics world.
    void OnEnable() override;
    /// Leaves the physics world: the shape is gone until enabled again.
    void OnDisable() override;

    // Driven by the physics world.
    /// Joins the physics world of the object's scene (idempotent).
    void JoinWorld();
    /// Leaves the physics world, destroying the shape and its own body.
    void LeaveWorld();
    /// Puts the shape on the right body and rebuilds it when its size, scale, place, kind or
    /// layer changed.
    void SyncWithBody();
    /// Forgets a fixture that Box2D destroyed with its body.
    void ForgetFixture(b2Fixture* fixture);
    /// Forgets the physics world, which is being destroyed.
    void ForgetWorld();
    /// Looks for the attached rigid body again next time (a body on the object or a parent
    /// joined or left the physics).
    void ForgetAttachedRigidbody() { attached.valid = false; }
    /// The layer the shape's contacts were last checked with.
    int AppliedLayer() const { return appliedLayer; }
    /// The physics world the collider belongs to, or null.
    PhysicsWorld* GetPhysicsWorld() const { return world; }
    /// True while the collider is in a world and not about to leave it (its object is not
    /// being switched off).
    bool StaysInWorld() const;
    /// Where the collider stands in its world's order of registration (colliders are synced
    /// in it).
    uint64_t WorldOrder() const { return worldOrder; }
    /// Tells the world that the object moved (once until the world takes the note).
    void OnPoseChanged() override;
    /// The world took the note of a move (engine use).
    void ClearMoveNote() { moveNoted = false; }

protected:
    /// The collider's convex pieces, placed on the body by `placement`.
    virtual void AddOutlines(const ShapePlacement& placement,
                             std::vector<ShapeOutline>& out) const = 0;
    /// What is wrong with the shape as given, or "" when it can be built.
    virtual std::string ShapeError() const { return {}; }
    /// Has the shape rebuilt at the next sync (a kind's size changed).
    void MarkShapeChanged() {
        ++shapeVersion;
        ChangeClock::Tick();
    }

private:
    struct BuiltShape {
        bool valid = false;
        const PhysicsBody* body = nullptr;
        ShapePlacement placement;
        uint64_t shapeVersion = 0;
    };
    // The attached rigid body as last found, good while the scene's structure is unchanged.
    struct AttachedBody {
        bool valid = false;
        Rigidbody2D* body = nullptr;
        const Scene* scene = nullptr;
        uint64_t structureVersion = 0;
    };
    // What a sync depends on, as it stood after the last one: while all of it is the same,
    // the fixtures are in line and the sync has nothing to do.
    struct SyncedState {
        uint64_t registrations = 0;
        uint64_t structureVersion = 0;
        uint64_t settingsVersion = 0;
        uint64_t shapeVersion = 0;
        uint64_t ownWorldVersion = 0;
        uint64_t bodyWorldVersion = 0;
        int layer = -1;
        friend bool operator==(const SyncedState&, const SyncedState&) = default;
    };
    SyncedState StateNow(const Transform& bodyTransform) const;
    Rigidbody2D* FindAttachedRigidbody() const;
    void Rebuild(PhysicsBody& target, const ShapePlacement& placement);
    void SetMaterial(float& field, float value);

    Vec2 offset;
    FixtureMaterial material;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<PhysicsBody> ownBody;
    FixtureSet fixtures;
    BuiltShape built;
    SyncedState synced;
    mutable AttachedBody attached;
    uint64_t shapeVersion = 1;
    uint64_t reportedErrorVersion = 0;
    int appliedLayer = -1;
    uint64_t appliedSettingsVersion = 0;
    uint64_t worldOrder = 0;
    bool moveNoted = false;  // the world holds a note that the object moved
};

}  // namespace engine
