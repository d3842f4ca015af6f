#include "game/sim/mission_recorder.h"

#include <utility>

#include "game/bonuses/bonus_events.h"
#include "game/mission/mission_events.h"
#include "game/mission/spaceship.h"
#include "game/objects/object_events.h"
#include "game/progress/progress_events.h"

namespace {

// Listens to `event` and returns how to stop.
template <class... Args, class Handler>
std::function<void()> Listen(engine::Event<Args...>& event, Handler handler) {
    const engine::ListenerId id = event.AddListener(std::move(handler));
    return [&event, id] { event.RemoveListener(id); };
}

}  // namespace

MissionRecorder::MissionRecorder(std::function<double()> clockSource)
    : clock(std::move(clockSource)) {
    detach.push_back(Listen(MissionEvents::OnRouteStarted, [this] { Add("route-started"); }));
    detach.push_back(Listen(MissionEvents::OnRouteCancelled, [this] { Add("route-cancelled"); }));
    detach.push_back(Listen(MissionEvents::OnShipDestroyed, [this](const std::string& cause) {
        ++losses;
        Add("destroyed", cause);
    }));
    detach.push_back(Listen(MissionEvents::OnMissionCompleted, [this](int, int) {
        outcome = "completed";
        Add("mission-completed");
    }));
    detach.push_back(Listen(MissionEvents::OnMissionFailed, [this] {
        outcome = "failed";
        Add("mission-failed");
    }));
    FollowTraining();
    detach.push_back(Listen(ObjectEvents::OnAlert,
                            [this](const std::string& id) { AddObjectEvent("alert", id); }));
    detach.push_back(Listen(ObjectEvents::OnSwitched,
                            [this](const std::string& switchId, const std::string& targetId) {
                                AddObjectEvent("switched", switchId, targetId);
                            }));
    detach.push_back(Listen(ObjectEvents::OnObjectDestroyed, [this](const std::string& id) {
        AddObjectEvent("object-destroyed", id);
    }));
    FollowBonuses();
}

void MissionRecorder::FollowTraining() {
    detach.push_back(Listen(ProgressEvents::OnFlowStarted, [this](int flow) {
        SimEvent event = Now("flow-started");
        event.flow = flow;
        events.push_back(std::move(event));
    }));
    detach.push_back(Listen(ProgressEvents::OnMessageShown,
                            [this](const std::string& key, const std::string& text) {
                                SimEvent event = Now("message-shown");
                                event.key = key;
                                event.text = text;
                                events.push_back(std::move(event));
                            }));
    detach.push_back(Listen(ProgressEvents::OnFlowCompleted, [this](int flow) {
        SimEvent event = Now("flow-completed");
        event.flow = flow;
        events.push_back(std::move(event));
    }));
    detach.push_back(Listen(ProgressEvents::OnTrainingCompleted, [this](int number) {
        outcome = "training-completed";
        SimEvent event = Now("training-completed");
        event.training = number;
        events.push_back(std::move(event));
    }));
}

SimEvent MissionRecorder::Now(const std::string& type) const {
    SimEvent event;
    event.t = clock();
    event.type = type;
    return event;
}

void MissionRecorder::FollowBonuses() {
    detach.push_back(Listen(BonusEvents::OnBonusUsed,
                            [this](const std::string& id) { AddBonusEvent("bonus-used", id); }));
    detach.push_back(Listen(BonusEvents::OnBonusRefused,
                            [this](const std::string& id, const std::string& cause) {
                                AddBonusEvent("bonus-refused", id, cause);
                            }));
    detach.push_back(Listen(BonusEvents::OnBonusBought,
                            [this](const std::string& id) { AddBonusEvent("bonus-bought", id); }));
    detach.push_back(Listen(BonusEvents::OnBonusSold, [this](const std::string& id, int refund) {
        AddBonusEvent("bonus-sold", id, "", refund);
    }));
    detach.push_back(Listen(BonusEvents::OnTimedBonusStart, [this](const std::string& id) {
        AddBonusEvent("timed-bonus-start", id);
    }));
    detach.push_back(Listen(BonusEvents::OnTimedBonusEnd, [this](const std::string& id) {
        AddBonusEvent("timed-bonus-end", id);
    }));
    detach.push_back(Listen(BonusEvents::OnProjectileFired, [this](const std::string& type) {
        AddBonusEvent("projectile-fired", type);
    }));
    detach.push_back(Listen(BonusEvents::OnProjectileHit, [this](const std::string& id) {
        AddObjectEvent("projectile-hit", id);
    }));
    detach.push_back(Listen(BonusEvents::OnMissileExploded,
                            [this] { AddBonusEvent("missile-exploded", "missile"); }));
}

MissionRecorder::~MissionRecorder() {
    Unfollow();
    for (const auto& stop : detach) {
        stop();
    }
}

void MissionRecorder::Follow(Spaceship* next) {
    if (ship.Get() == next) {
        return;
    }
    Unfollow();
    if (next == nullptr) {
        return;
    }
    ship = engine::Handle<Spaceship>(next);
    startListener = next->OnStartMoving.AddListener([this] { Add("flight-started"); });
    landingListener = next->OnTargetReached.AddListener([this] { Add("landing"); });
}

void MissionRecorder::Unfollow() {
    if (Spaceship* followed = ship.Get()) {
        followed->OnStartMoving.RemoveListener(startListener);
        followed->OnTargetReached.RemoveListener(landingListener);
    }
    ship = {};
}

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
    event.amount = amount;
    events.push_back(std::move(event));
}
