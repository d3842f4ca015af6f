#pragma once

#include <box2d/b2_world_callbacks.h>

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/contact_event.h"

namespace engine {

class Collider2D;

/// Listens to Box2D's contacts during a step and keeps, per pair of colliders, how many of
/// their fixture contacts touch. A pair that starts touching queues one ContactEvent; a
/// collider made of several fixtures still begins once. Contacts that Box2D ends while the
/// engine rebuilds fixtures (a collider rescaled, moved on its body, switched body type)
/// are changes, not ends: if the pair touches again in the next step nothing is reported.
class ContactRecorder : public b2ContactListener {
public:
    /// Names a pair of colliders and the kind of their contact.
    struct PairKey {
        uint64_t low = 0;      ///< the smaller collider instance id
        uint64_t high = 0;     ///< the larger collider instance id
        bool trigger = false;  ///< a trigger contact rather than a solid one
        /// The key of `a` and `b` in either order.
        static PairKey Of(const Collider2D& a, const Collider2D& b, bool trigger);
        /// Keys are ordered (for the pair map).
        auto operator<=>(const PairKey&) const = default;
    };

    /// Box2D: two fixtures began touching.
    void BeginContact(b2Contact* contact) override;
    /// Box2D: two fixtures stopped touching (also when one is destroyed).
    void EndContact(b2Contact* contact) override;

    /// Counts one more touching contact of the pair; true when this begins the pair's contact.
    bool Touch(const PairKey& key);
    /// Counts one touching contact of the pair less.
    void Untouch(const PairKey& key);
    /// Keeps a begun contact for delivery after the step.
    void Queue(ContactEvent event) { events.push_back(std::move(event)); }
    /// While true, ends are taken as changes of fixtures (see the class comment).
    void SetReshaping(bool value) { reshaping = value; }
    /// True while fixtures are being rebuilt.
    bool IsReshaping() const { return reshaping; }
    /// After a step: forgets the pairs whose fixtures were rebuilt and did not touch again.
    void DropUnrenewed();
    /// The contacts begun since the last call, in order.
    std::vector<ContactEvent> TakeEvents();

private:
    struct PairState {
        int touching = 0;      // fixture contacts of the pair that touch
        bool rebuilt = false;  // all of them ended by a rebuild, waiting for the next step
    };
    std::map<PairKey, PairState> pairs;
    std::vector<ContactEvent> events;
    bool reshaping = false;
};

}  // namespace engine
