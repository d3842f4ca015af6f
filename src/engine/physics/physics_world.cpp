#include "engine/physics/physics_world.h"

#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/change_clock.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/fixture_loss_listener.h"
#include "engine/physics/fixture_set.h"
#include "engine/physics/kinematic_trigger_tracker.h"
#include "engine/physics/layer_contact_filter.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& owner)
    : scene(&owner),
      settings(&PhysicsSystem::Install(owner.GetWorld()).Settings()),
      recorder(std::make_unique<ContactRecorder>()),
      filter(std::make_unique<LayerContactFilter>(*settings)),
      lossListener(std::make_unique<FixtureLossListener>()),
      tracker(std::make_unique<KinematicTriggerTracker>(*recorder, *settings)),
      world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world->SetContactListener(recorder.get());
    world->SetContactFilter(filter.get());
    world->SetDestructionListener(lossListener.get());
    // Each rigid body says whether it may rest (see Rigidbody2D): dynamic bodies never do,
    // so that a contact with something moved through its transform is never missed; resting
    // kinematic bodies are skipped by the solver, which would otherwise treat each of them
    // as an island of its own at every step.
    world->SetAllowSleeping(true);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered lives on in another scene (its object moved there): it
    // lets go of this world, which takes its bodies and fixtures with it, and joins the
    // physics of the scene it is in now.
    std::vector<Collider2D*> strayColliders(colliders);
    std::vector<Rigidbody2D*> strayRigidbodies(rigidbodies);
    for (PhysicsBody* body : bodies) {
        body->Forget();
    }
    bodies.clear();
    for (Collider2D* collider : strayColliders) {
        collider->ForgetWorld();
    }
    for (Rigidbody2D* rigidbody : strayRigidbodies) {
        rigidbody->ForgetWorld();
    }
    world->SetContactListener(nullptr);
    world->SetDestructionListener(nullptr);
    auto elsewhere = [&](const Component& c) {
        return c.IsActiveAndEnabled() && &c.GetGameObject().GetScene() != scene;
    };
    for (Rigidbody2D* rigidbody : strayRigidbodies) {
        if (elsewhere(*rigidbody)) {
            rigidbody->JoinWorld();
        }
    }
    for (Collider2D* collider : strayColliders) {
        if (elsewhere(*collider)) {
            collider->JoinWorld();
        }
    }
}

void PhysicsWorld::Step(float seconds) {
    Refresh();
    for (Rigidbody2D* rigidbody : std::vector<Rigidbody2D*>(rigidbodies)) {
        rigidbody->BeginStep(seconds);
    }
    world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    ++steps;
    for (Rigidbody2D* rigidbody : std::vector<Rigidbody2D*>(rigidbodies)) {
        rigidbody->EndStep();
    }
    for (PhysicsBody* body : std::vector<PhysicsBody*>(bodies)) {
        body->PushToTransform();
    }
    tracker->Scan(*world);
    recorder->DropUnrenewed();
    DeliverContacts();
}

void PhysicsWorld::DeliverContacts() {
    for (const ContactEvent& event : recorder->TakeEvents()) {
        ContactDispatcher::Deliver(event);
    }
}

void PhysicsWorld::Refresh() {
    if (world->IsLocked() || refreshing) {
        return;
    }
    const bool structureChanged =
        !synced || syncedAt != ChangeClock::Now() || syncedSettings != settings->Version();
    if (!structureChanged && bodyMoves.empty() && colliderMoves.empty()) {
        return;  // the world is in line already
    }
    refreshing = true;
    Reshape([&] {
        if (structureChanged) {
            SyncEverything();
        } else {
            SyncMoved();
        }
    });
    refreshing = false;
    synced = true;
    syncedAt = ChangeClock::Now();
    syncedSettings = settings->Version();
}

void PhysicsWorld::TakeMoveNotes(std::vector<PhysicsBody*>& movedBodies,
                                 std::vector<Collider2D*>& colliderNotes) {
    movedBodies.swap(bodyMoves);
    colliderNotes.swap(colliderMoves);
    for (PhysicsBody* body : movedBodies) {
        body->ClearMoveNote();
    }
    for (Collider2D* collider : colliderNotes) {
        collider->ClearMoveNote();
    }
}

void PhysicsWorld::SyncEverything() {
    std::vector<PhysicsBody*> movedBodies;
    std::vector<Collider2D*> colliderNotes;
    TakeMoveNotes(movedBodies, colliderNotes);
    MoveStrays();
    for (PhysicsBody* body : std::vector<PhysicsBody*>(bodies)) {
        body->PullFromTransform();
        body->GetTransform().Position();  // read, so that the next move is told
    }
    for (Collider2D* collider : std::vector<Collider2D*>(colliders)) {
        collider->SyncWithBody();
        collider->GetTransform().Position();
    }
    for (Rigidbody2D* rigidbody : std::vector<Rigidbody2D*>(rigidbodies)) {
        rigidbody->ApplyMass();
    }
}

void PhysicsWorld::SyncMoved() {
    // Nothing but poses changed: only what follows a moved transform can be out of line. It
    // is brought in line in the order of registration, as a walk over everything would.
    std::vector<PhysicsBody*> movedBodies;
    std::vector<Collider2D*> colliderNotes;
    TakeMoveNotes(movedBodies, colliderNotes);
    std::sort(movedBodies.begin(), movedBodies.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->Order() < b->Order(); });
    std::sort(
        colliderNotes.begin(), colliderNotes.end(),
        [](const Collider2D* a, const Collider2D* b) { return a->WorldOrder() < b->WorldOrder(); });
    for (PhysicsBody* body : movedBodies) {
        body->PullFromTransform();
        body->GetTransform().Position();
    }
    const uint64_t fixturesBefore = FixtureSet::Changes();
    for (Collider2D* collider : colliderNotes) {
        collider->SyncWithBody();
        collider->GetTransform().Position();
    }
    if (FixtureSet::Changes() != fixturesBefore) {
        // A shape was built again (a scale changed): the masses follow the shapes.
        for (Rigidbody2D* rigidbody : std::vector<Rigidbody2D*>(rigidbodies)) {
            rigidbody->ApplyMass();
        }
    }
}

void PhysicsWorld::MoveStrays() {
    // An object moved to another scene takes its physics along.
    for (Rigidbody2D* rigidbody : std::vector<Rigidbody2D*>(rigidbodies)) {
        if (&rigidbody->GetGameObject().GetScene() != scene) {
            rigidbody->LeaveWorld();
            rigidbody->JoinWorld();
        }
    }
    for (Collider2D* collider : std::vector<Collider2D*>(colliders)) {
        if (&collider->GetGameObject().GetScene() != scene) {
            collider->LeaveWorld();
            collider->JoinWorld();
        }
    }
}

void PhysicsWorld::Reshape(const std::function<void()>& change) {
    bool was = recorder->IsReshaping();
    recorder->SetReshaping(true);
    change();
    recorder->SetReshaping(was);
}

uint64_t PhysicsWorld::AddBody(PhysicsBody& body) {
    ++registrations;
    ChangeClock::Tick();
    bodies.push_back(&body);
    return registrations;
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    if (body.Body()) {
        tracker->ForgetBody(*body.Body());
    }
    std::erase(bodies, &body);
    std::erase(bodyMoves, &body);
}

uint64_t PhysicsWorld::AddCollider(Collider2D& collider) {
    ++registrations;
    ChangeClock::Tick();
    colliders.push_back(&collider);
    return registrations;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider, bool changesOthers) {
    if (changesOthers) {
        ++registrations;
        ChangeClock::Tick();
    }
    std::erase(colliders, &collider);
    std::erase(colliderMoves, &collider);
    tracker->ForgetCollider(collider.InstanceId());
}

void PhysicsWorld::NoteMoved(PhysicsBody& body) {
    bodyMoves.push_back(&body);
}

void PhysicsWorld::NoteMoved(Collider2D& collider) {
    colliderMoves.push_back(&collider);
}

void PhysicsWorld::NotePlaced(const b2Body& placed) {
    tracker->NoteMoved(placed);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rigidbody) {
    ++registrations;
    ChangeClock::Tick();
    rigidbodies.push_back(&rigidbody);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rigidbody, bool changesOthers) {
    if (changesOthers) {
        ++registrations;
        ChangeClock::Tick();
    }
    std::erase(rigidbodies, &rigidbody);
}

}  // namespace engine
