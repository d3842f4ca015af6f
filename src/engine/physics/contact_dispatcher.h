#pragma once

#include "engine/physics/contact_event.h"

namespace engine {

class Collider2D;

/// Tells both sides of a contact, after the step: every component of the collider's object,
/// and of its rigid body's object when the body sits on a parent, gets OnCollisionEnter2D
/// (solid contacts) or OnTriggerEnter2D (trigger contacts). Switched-off components are told
/// too (a contact may be what switches them on); objects no longer active are not. A contact
/// whose collider was switched off or destroyed in the meantime is skipped.
class ContactDispatcher {
public:
    /// Delivers one contact to both sides.
    static void Deliver(const ContactEvent& event);

private:
    /// Tells the side of `own` (on B's side when `ownIsB`) that it touched `other`.
    static void Serve(Collider2D& own, Collider2D& other, const ContactEvent& event, bool ownIsB);
};

}  // namespace engine
