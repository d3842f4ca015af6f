/*
 * Hands a recorded contact to the components of both sides, a's side first. Deliver resolves the
 * two handles and drops the contact if either collider is gone or inactive; Serve then builds that
 * side's view and walks the components of the receiving objects. Callbacks can destroy or switch
 * off objects, so receivers and components are held by handle and looked up again just before each
 * use.
 */
#include "engine/physics/contact_dispatcher.h"

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {
bool StillThere(const Collider2D* collider) {
    return collider && !collider->IsDestroying() && collider->IsActiveAndEnabled();
}
}  // namespace

void ContactDispatcher::Deliver(const ContactEvent& event) {
    Collider2D* a = event.a.Get();
    Collider2D* b = event.b.Get();
    if (!StillThere(a) || !StillThere(b)) {
        return;
    }
    Serve(*a, *b, event, false);
    Serve(*b, *a, event, true);
}

void ContactDispatcher::Serve(Collider2D& own, Collider2D& other, const ContactEvent& event,
                              bool ownIsB) {
    std::vector<Handle<GameObject>> receivers{&own.GetGameObject()};
    // A body on the collider's own object adds no receiver, or that object would be told twice.
    if (Rigidbody2D* body = own.AttachedRigidbody();
        body && &body->GetGameObject() != &own.GetGameObject()) {
        receivers.emplace_back(&body->GetGameObject());
    }
    Collision2D collision;
    if (!event.trigger) {
        collision.collider = &other;
        collision.ownCollider = &own;
        collision.rigidbody = other.AttachedRigidbody();
        collision.gameObject = &other.GetGameObject();
        collision.points = event.points;
        // The event's normal points from a to b; each side gets it pointing towards itself.
        collision.normal = ownIsB ? event.normal : -event.normal;
        // With a moving at (3, 0) and b at rest, a's side gets (-3, 0) and b's side gets (3, 0).
        collision.relativeVelocity =
            ownIsB ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;
    }
    for (const Handle<GameObject>& receiver : receivers) {
        GameObject* object = receiver.Get();
        if (!object || object->IsDestroying() || !object->ActiveInHierarchy()) {
            continue;
        }
        // The list is copied first because a callback may add or remove components while it is
        // walked; one added during the walk is not told of this contact.
        std::vector<Handle<Component>> components;
        for (const auto& component : object->Components()) {
            components.emplace_back(component.get());
        }
        for (const Handle<Component>& handle : components) {
            Component* component = handle.Get();
            if (!component || component->IsDestroying()) {
                continue;
            }
            if (event.trigger) {
                component->OnTriggerEnter2D(other);
            } else {
                component->OnCollisionEnter2D(collision);
            }
        }
    }
}

}  // namespace engine
