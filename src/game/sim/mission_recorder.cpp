/*
 * Keeps a timeline of a mission by subscribing to the game-wide events and to those of one ship.
 * The constructor makes the game-wide subscriptions, which last as long as the recorder, while
 * Follow swaps the two ship subscriptions whenever the running scene has another ship. The
 * handlers build an event stamped by Now and append it, so the list stands in the order things
 * happened. Some also set the outcome or count a loss, which the owner reads to decide when to
 * stop.
 */
#include "game/sim/mission_recorder.h"

#include <utility>

#include "game/bonuses/bonus_events.h"
#include "game/mission/mission_events.h"
#include "game/mission/spaceship.h"
#include "game/objects/object_events.h"
#include "game/progress/progress_events.h"

MissionRecorder::MissionRecorder(std::function<double()> clockSource)
    : clock(std::move(clockSource)) {
    // The handlers capture `this`, so the subscriptions are held as members and end with the
    // recorder. That is also why the recorder cannot be copied.
    subscriptions.push_back(
        MissionEvents::OnRouteStarted.Subscribe([this] { Add("route-started"); }));
    subscriptions.push_back(
        MissionEvents::OnRouteCancelled.Subscribe([this] { Add("route-cancelled"); }));
    subscriptions.push_back(
        MissionEvents::OnShipDestroyed.Subscribe([this](const std::string& cause) {
            ++losses;
            Add("destroyed", cause);
        }));
    subscriptions.push_back(MissionEvents::OnMissionCompleted.Subscribe([this](int, int) {
        // Setting the outcome makes Decided() true from here on. The failure and training handlers
        // write the same string, so the latest of them stands.
        outcome = "completed";
        Add("mission-completed");
    }));
    subscriptions.push_back(MissionEvents::OnMissionFailed.Subscribe([this] {
        outcome = "failed";
        Add("mission-failed");
    }));
    FollowTraining();
    subscriptions.push_back(ObjectEvents::OnAlert.Subscribe(
        [this](const std::string& id) { AddObjectEvent("alert", id); }));
    subscriptions.push_back(ObjectEvents::OnSwitched.Subscribe(
        [this](const std::string& switchId, const std::string& targetId) {
            AddObjectEvent("switched", switchId, targetId);
        }));
    subscriptions.push_back(ObjectEvents::OnObjectDestroyed.Subscribe(
        [this](const std::string& id) { AddObjectEvent("object-destroyed", id); }));
    FollowBonuses();
}

void MissionRecorder::FollowTraining() {
    subscriptions.push_back(ProgressEvents::OnFlowStarted.Subscribe([this](int flow) {
        SimEvent event = Now("flow-started");
        event.flow = flow;
        events.push_back(std::move(event));
    }));
    subscriptions.push_back(ProgressEvents::OnMessageShown.Subscribe(
        [this](const std::string& key, const std::string& text) {
            SimEvent event = Now("message-shown");
            event.key = key;
            event.text = text;
            events.push_back(std::move(event));
        }));
    subscriptions.push_back(ProgressEvents::OnFlowCompleted.Subscribe([this](int flow) {
        SimEvent event = Now("flow-completed");
        event.flow = flow;
        events.push_back(std::move(event));
    }));
    subscriptions.push_back(ProgressEvents::OnTrainingCompleted.Subscribe([this](int number) {
        // A third way to be decided. The mission runner treats it apart from the other two,
        // because a completed training leads on to another scene.
        outcome = "training-completed";
        SimEvent event = Now("training-completed");
        event.training = number;
        events.push_back(std::move(event));
    }));
}

// Stamps the time at the moment of the call and leaves the other fields at their defaults. It does
// not append: the caller fills in its fields and pushes the event.
SimEvent MissionRecorder::Now(const std::string& type) const {
    SimEvent event;
    event.t = clock();
    event.type = type;
    return event;
}

void MissionRecorder::FollowBonuses() {
    subscriptions.push_back(BonusEvents::OnBonusUsed.Subscribe(
        [this](const std::string& id) { AddBonusEvent("bonus-used", id); }));
    subscriptions.push_back(BonusEvents::OnBonusRefused.Subscribe(
        [this](const std::string& id, const std::string& cause) {
            AddBonusEvent("bonus-refused", id, cause);
        }));
    subscriptions.push_back(BonusEvents::OnBonusBought.Subscribe(
        [this](const std::string& id) { AddBonusEvent("bonus-bought", id); }));
    subscriptions.push_back(
        BonusEvents::OnBonusSold.Subscribe([this](const std::string& id, int refund) {
            // The empty cause is there only to reach the last parameter: a refund of 50 is
            // recorded as `amount` 50.
            AddBonusEvent("bonus-sold", id, "", refund);
        }));
    subscriptions.push_back(BonusEvents::OnTimedBonusStart.Subscribe(
        [this](const std::string& id) { AddBonusEvent("timed-bonus-start", id); }));
    subscriptions.push_back(BonusEvents::OnTimedBonusEnd.Subscribe(
        [this](const std::string& id) { AddBonusEvent("timed-bonus-end", id); }));
    subscriptions.push_back(BonusEvents::OnProjectileFired.Subscribe(
        [this](const std::string& type) { AddBonusEvent("projectile-fired", type); }));
    // Recorded as an object event, unlike its neighbours, so the id lands in `object` and not in
    // `kind`.
    subscriptions.push_back(BonusEvents::OnProjectileHit.Subscribe(
        [this](const std::string& id) { AddObjectEvent("projectile-hit", id); }));
    // This event carries no argument, so the kind is the fixed word "missile".
    subscriptions.push_back(BonusEvents::OnMissileExploded.Subscribe(
        [this] { AddBonusEvent("missile-exploded", "missile"); }));
}

MissionRecorder::~MissionRecorder() {
    Unfollow();
}

void MissionRecorder::Follow(Spaceship* next) {
    // Called with the same ship frame after frame, this returns at once and keeps the
    // subscriptions in place.
    if (ship.Get() == next) {
        return;
    }
    // The old ship is let go before the null check, so passing null, as when no scene has a ship,
    // also stops following.
    Unfollow();
    if (next == nullptr) {
        return;
    }
    ship = engine::Handle<Spaceship>(next);
    startSubscription = next->OnStartMoving.Subscribe([this] { Add("flight-started"); });
    landingSubscription = next->OnTargetReached.Subscribe([this] { Add("landing"); });
}

void MissionRecorder::Unfollow() {
    // Ends just the two ship subscriptions; those in `subscriptions` stay, so mission, object and
    // bonus events go on being recorded between ships.
    startSubscription.Reset();
    landingSubscription.Reset();
    ship = {};
}

// The general form, for events without an object or bonus. A `route` left at -1 means that none
// was given, as 0 could be a real index.
void MissionRecorder::Add(const std::string& type, const std::string& cause, int route) {
    SimEvent event = Now(type);
    event.cause = cause;
    event.route = route;
    events.push_back(std::move(event));
}

void MissionRecorder::AddSceneEvent(const std::string& scene) {
    SimEvent event = Now("scene-loaded");
    event.scene = scene;
    events.push_back(std::move(event));
}

void MissionRecorder::AddObjectEvent(const std::string& type, const std::string& object,
                                     const std::string& target) {
    // For a switch, `object` is the switch and `target` what it toggled; for the other object
    // events here `target` stays empty.
    SimEvent event = Now(type);
    event.object = object;
    event.target = target;
    events.push_back(std::move(event));
}

void MissionRecorder::AddBonusEvent(const std::string& type, const std::string& kind,
                                    const std::string& cause, int amount) {
    SimEvent event = Now(type);
    event.cause = cause;
    event.kind = kind;
    // An `amount` of -1 stands for no amount, which keeps it apart from a refund of 0.
    event.amount = amount;
    events.push_back(std::move(event));
}
