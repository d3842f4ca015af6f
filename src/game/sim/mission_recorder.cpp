#include "game/sim/mission_recorder.h"

#include <utility>

#include "game/mission/mission_events.h"
#include "game/mission/spaceship.h"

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
    events.push_back({clock(), type, cause, route});
}
