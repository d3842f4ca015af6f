#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "game/sim/sim_report.h"

class Spaceship;

/// Writes down the moments of a mission as they happen: routes begun and wiped, flights,
/// landings, losses with their cause, what the level objects do (alerts, switches toggling
/// their targets, objects destroyed), and the outcome. It follows the game-wide mission and
/// object events, the bonus events, and the ship of the running scene (a new ship after the
/// scene is loaded again).
class MissionRecorder {
public:
    /// A recorder that stamps each event with `clock()` seconds.
    explicit MissionRecorder(std::function<double()> clock);
    /// Stops following everything.
    ~MissionRecorder();
    MissionRecorder(const MissionRecorder&) = delete;
    MissionRecorder& operator=(const MissionRecorder&) = delete;

    /// Follows `ship` when it is not the ship followed already (call once per frame).
    void Follow(Spaceship* ship);
    /// Adds an event of `type` now.
    void Add(const std::string& type, const std::string& cause = "", int route = -1);
    /// Adds an event of `type` about the level object `object` (and the switch's `target`) now.
    void AddObjectEvent(const std::string& type, const std::string& object,
                        const std::string& target = "");
    /// Adds an event of `type` about the bonus or projectile `kind` now.
    void AddBonusEvent(const std::string& type, const std::string& kind,
                       const std::string& cause = "", int amount = -1);

    /// Adds a "scene-loaded" event naming `scene` now.
    void AddSceneEvent(const std::string& scene);

    /// The events so far, in order.
    const std::vector<SimEvent>& Events() const { return events; }
    /// "completed", "failed", "training-completed", or "running" while undecided.
    const std::string& Outcome() const { return outcome; }
    /// True once the mission is decided.
    bool Decided() const { return outcome != "running"; }
    /// Ships lost so far.
    int Losses() const { return losses; }

private:
    void Unfollow();
    void FollowBonuses();
    void FollowTraining();
    SimEvent Now(const std::string& type) const;

    std::function<double()> clock;
    std::vector<SimEvent> events;
    std::string outcome = "running";
    int losses = 0;
    engine::Handle<Spaceship> ship;
    engine::Subscription startSubscription;
    engine::Subscription landingSubscription;
    std::vector<engine::Subscription> subscriptions;
};
