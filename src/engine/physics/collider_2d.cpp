/*
 * Keeps a collider's fixtures in line with its object, its settings and the body it rides on.
 * Setters only raise the shape version and pose changes only leave a note with the world; the work
 * is done in SyncWithBody, which picks the body, works out the placement and then rebuilds or
 * refilters. Nothing is synced before JoinWorld. LeaveWorld undoes the joining when the collider
 * goes first, ForgetWorld when the world does.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    LeaveWorld();
}

void Collider2D::SetOffset(Vec2 value) {
    if (value != offset) {
        offset = value;
        MarkShapeChanged();
    }
}

void Collider2D::SetIsTrigger(bool value) {
    // A fresh fixture, so that a solid that was a trigger begins its contacts as a solid.
    if (value != material.sensor) {
        material.sensor = value;
        MarkShapeChanged();
    }
}

// The value arrives already clamped, so a density of 0 set to -2 compares as 0 with 0 and asks for
// no rebuild.
void Collider2D::SetMaterial(float& field, float value) {
    if (value != field) {
        field = value;
        MarkShapeChanged();
    }
}

void Collider2D::SetDensity(float value) {
    SetMaterial(material.density, std::max(0.0f, value));
}

void Collider2D::SetFriction(float value) {
    SetMaterial(material.friction, std::max(0.0f, value));
}

void Collider2D::SetBounciness(float value) {
    SetMaterial(material.bounciness, std::clamp(value, 0.0f, 1.0f));
}

Bounds2D Collider2D::Bounds() const {
    if (world) {
        world->Refresh();
    }
    Bounds2D bounds;
    if (fixtures.Bounds(bounds)) {
        return bounds;
    }
    Vec2 position = GetTransform().Position().XY();
    return {position, position};
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    const Scene& scene = GetGameObject().GetScene();
    // Finding no body is cached too, since the valid flag is separate from the pointer. The
    // parents are searched again only after ForgetAttachedRigidbody, in another scene or at a new
    // structure version.
    if (!attached.valid || attached.scene != &scene ||
        attached.structureVersion != scene.StructureVersion()) {
        attached = {true, FindAttachedRigidbody(), &scene, scene.StructureVersion()};
    }
    return attached.body;
}

Rigidbody2D* Collider2D::FindAttachedRigidbody() const {
    for (GameObject* object = &GetGameObject(); object; object = object->Parent()) {
        for (Rigidbody2D* body : object->GetComponents<Rigidbody2D>()) {
            // A switched-off body does not end the search, so the collider may ride on one further
            // up.
            if (body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!world) {
        return false;
    }
    world->Refresh();
    return fixtures.TestPoint(point);
}

void Collider2D::OnEnable() {
    JoinWorld();
}

void Collider2D::OnDisable() {
    LeaveWorld();
}

void Collider2D::JoinWorld() {
    if (world) {
        return;
    }
    world = &GetGameObject().GetScene().Extension<PhysicsWorld>();
    worldOrder = world->AddCollider(*this);
    GetTransform().AddPoseListener(*this);
    built = {};
}

bool Collider2D::StaysInWorld() const {
    return world && IsActiveAndEnabled() && GetGameObject().ActiveInHierarchy();
}

void Collider2D::LeaveWorld() {
    if (!world) {
        return;
    }
    // Leaving touches no other collider; only the rigid body it rode on, whose mass follows
    // its shapes, must be brought in line.
    const bool ridden = !ownBody && !fixtures.Fixtures().empty();
    if (ridden) {
        fixtures.Clear();
    } else {
        fixtures.Release();
    }
    // From here on an empty ownBody no longer tells a ridden collider from one that had its own
    // static body, which is why `ridden` is worked out before this.
    ownBody.reset();
    GetTransform().RemovePoseListener(*this);
    world->RemoveCollider(*this, ridden);
    world = nullptr;
    moveNoted = false;
    built = {};
    appliedLayer = -1;
}

Collider2D::SyncedState Collider2D::StateNow(const Transform& bodyTransform) const {
    // Reading the poses first makes their world counts follow every later change.
    GetTransform().Position();
    bodyTransform.Position();
    return {world->Registrations(),        GetGameObject().GetScene().StructureVersion(),
            world->Settings().Version(),   shapeVersion,
            GetTransform().WorldVersion(), bodyTransform.WorldVersion(),
            GetGameObject().GetLayer()};
}

void Collider2D::SyncWithBody() {
    if (!world) {
        return;
    }
    // This reads through built.body, so whatever takes that body away must also invalidate
    // `built`, as ForgetFixture, LeaveWorld and ForgetWorld do.
    if (built.valid && built.body && synced == StateNow(built.body->GetTransform())) {
        return;
    }
    PhysicsBody* target = nullptr;
    // A rigid body without a physics body, or in another world, does not count: the collider sits
    // on a static body of its own until a later sync finds a usable one.
    if (Rigidbody2D* body = AttachedRigidbody();
        body && body->GetPhysicsBody() && body->GetPhysicsWorld() == world) {
        target = body->GetPhysicsBody();
    }
    // Only changes between an own body and a rigid body are handled here. A move from one rigid
    // body to another passes both branches and is caught below, where built.body differs from the
    // target.
    if (target && ownBody) {
        fixtures.Clear();
        ownBody.reset();
    } else if (!target && !ownBody) {
        fixtures.Clear();
        ownBody =
            std::make_unique<PhysicsBody>(*world, GetTransform(), RigidbodyType2D::Static, nullptr);
    }
    if (!target) {
        target = ownBody.get();
    }
    // `synced` is left as it was, so a later call with the same state tries again.
    if (!target->Body()) {
        return;
    }
    int layer = GetGameObject().GetLayer();
    uint64_t settingsVersion = world->Settings().Version();
    bool refilter = layer != appliedLayer || settingsVersion != appliedSettingsVersion;
    appliedLayer = layer;
    appliedSettingsVersion = settingsVersion;

    ShapePlacement placement = ShapePlacement::Between(GetTransform(), target->GetTransform());
    // A friction change from 0.4 to 0.6 raises shapeVersion from, say, 1 to 2 while
    // built.shapeVersion is still 1, so the fixtures are rebuilt. A change of layer alone leaves
    // all four tests false and only refilters.
    if (!built.valid || built.body != target || !(built.placement == placement) ||
        built.shapeVersion != shapeVersion) {
        Rebuild(*target, placement);
    } else if (refilter) {
        fixtures.Refilter();
    }
    // The state is taken afresh against the target, which may be another body than the one
    // compared at the top.
    synced = StateNow(target->GetTransform());
}

void Collider2D::Rebuild(PhysicsBody& target, const ShapePlacement& placement) {
    std::vector<ShapeOutline> outlines;
    std::string error = ShapeError();
    if (error.empty()) {
        AddOutlines(placement, outlines);
    } else if (reportedErrorVersion != shapeVersion) {
        reportedErrorVersion = shapeVersion;
        Debug::LogError("the collider of \"" + GetGameObject().GetName() +
                        "\" touches nothing: " + error);
    }
    fixtures.Build(*target.Body(), std::move(outlines), material, *this);
    // Marked as built even when the shape had an error and gave no outlines; otherwise every sync
    // would try the faulty shape again before anything about it changed.
    built = {true, &target, placement, shapeVersion};
}

void Collider2D::ForgetFixture(b2Fixture* fixture) {
    // A collider that is leaving as well (its object is being switched off) is not built again.
    const bool staying = StaysInWorld();
    fixtures.Forget(fixture, staying);
    // Makes the next sync skip its early return and build on whichever body it then finds.
    built.valid = false;
    if (staying) {
        ChangeClock::Tick();
    }
}

void Collider2D::OnPoseChanged() {
    // Several moves in a row leave one note; the next is sent only after ClearMoveNote.
    if (world && !moveNoted) {
        moveNoted = true;
        world->NoteMoved(*this);
    }
}

// Unlike LeaveWorld, this does not call back into the world to unregister, since the world is
// itself being destroyed. The own body is told to forget before it is released.
void Collider2D::ForgetWorld() {
    if (world) {
        GetTransform().RemovePoseListener(*this);
    }
    moveNoted = false;
    fixtures.ForgetAll();
    if (ownBody) {
        ownBody->Forget();
        ownBody.reset();
    }
    world = nullptr;
    built = {};
    appliedLayer = -1;
}

}  // namespace engine
