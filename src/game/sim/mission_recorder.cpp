#include "game/sim/mission_recorder.h"

#include <utility>

#include "game/mission/mission_events.h"
#include "game/mission/spaceship.h"
#include "game/objects/object_events.h"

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
    detach.push_back(Listen(MissionEvents::OnTrainingCompleted, [this] {
        outcome = "training-completed";
        Add("training-completed");
    }));
    detach.push_back(Listen(ObjectEvents::OnAlert,
                            [this](const std::string& id) { AddObjectEvent("alert", id); }));
    detach.push_back(Listen(ObjectEvents::OnSwitched,
                            [this](const std::string& switchId, const std::string& targetId) {
                                AddObjectEvent("switched", switchId, targetId);
                            }));
    detach.push_back(Listen(ObjectEvents::OnObjectDestroyed, [this](const std::string& id) {
        AddObjectEvent("object-destroyed", id);
    }));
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
    events.push_back({clock(), type, cause, route, "", ""});
}

void MissionRecorder::AddObjectEvent(const std::string& type, const std::string& object,
                                     const std::string& target) {
    events.push_back({clock(), type, "", -1, object, target});
}
