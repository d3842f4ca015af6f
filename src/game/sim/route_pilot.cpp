/*
 * Moves a pointer along the given routes, at most one action per call of NextAction. Waiting
 * becomes Pressed when the ship is ready, Pressed becomes Drawing with the first move, and Drawing
 * returns to Waiting when the finger lifts, with current on the next route. Trace cuts the route
 * into small moves at the press, and next counts those already sent.
 */
#include "game/sim/route_pilot.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/spaceship.h"
#include "game/sim/mission_recorder.h"

namespace {

// The entry ends within this distance of its destination.
constexpr float ENTRY_DONE_DISTANCE = 0.1f;

}  // namespace

RoutePilot::RoutePilot(std::vector<SimRoute> toFly) : routes(std::move(toFly)) {}

bool RoutePilot::IsReady(const Spaceship& ship) {
    if (!ship.GetGameObject().ActiveInHierarchy() || !ship.IsValid()) {
        return false;
    }
    const engine::Vec3 at = ship.GetTransform().Position();
    const float dx = at.x;
    // The entry's destination is x = 0 and the starting height plus initialMove; the 1e-4 below
    // leaves room for float rounding.
    const float dy = at.y - (ship.startingPosition.y + ship.initialMove);
    return std::sqrt(dx * dx + dy * dy) <= ENTRY_DONE_DISTANCE + 1e-4f;
}

std::vector<engine::Vec2> RoutePilot::Trace(engine::Vec2 from, const SimRoute& route) {
    std::vector<engine::Vec2> out;
    engine::Vec2 at = from;
    for (const engine::Vec2& point : route) {
        const float dx = point.x - at.x;
        const float dy = point.y - at.y;
        // A leg of 0.25 units gives ceil(2.5) = 3 moves of about 0.083 each; the minimum of 1
        // avoids a division by 0 when a point repeats the one before.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / STEP)));
        for (int k = 1; k <= steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps);
            out.push_back({at.x + dx * f, at.y + dy * f});
        }
        at = point;
    }
    return out;
}

std::optional<std::pair<engine::PointerPhase, engine::Vec2>> RoutePilot::NextAction(
    Spaceship* ship, ArrowsSpawner* spawner, MissionRecorder& recorder, bool hold) {
    if (Finished()) {
        return std::nullopt;
    }
    switch (phase) {
        case Phase::Waiting: {
            // hold delays only a new press; a route already begun goes on.
            if (ship == nullptr || !IsReady(*ship) || hold) {
                return std::nullopt;
            }
            const engine::Vec3 at = ship->GetTransform().Position();
            // The route must hold at least one point, because the next call reads trace[0].
            trace = Trace({at.x, at.y}, routes[current]);
            next = 0;
            phase = Phase::Pressed;
            return std::make_pair(engine::PointerPhase::Down, engine::Vec2{at.x, at.y});
        }
        case Phase::Pressed:
            // The first movement runs the press test; drawing shows from the next frame on.
            phase = Phase::Drawing;
            return std::make_pair(engine::PointerPhase::Move, trace[next++]);
        case Phase::Drawing:
            // next is 1 only on the first call in this phase, so the spawner is asked once per
            // route. A refused route moves current on but is not counted in drawn.
            if (next == 1 && (spawner == nullptr || !spawner->CanInstantiate())) {
                recorder.Add("route-refused", "", static_cast<int>(current));
                ++current;
                phase = Phase::Waiting;
                return std::make_pair(engine::PointerPhase::Up, trace[0]);
            }
            if (next < trace.size()) {
                return std::make_pair(engine::PointerPhase::Move, trace[next++]);
            }
            ++drawn;
            ++current;
            phase = Phase::Waiting;
            return std::make_pair(engine::PointerPhase::Up, trace.back());
    }
    return std::nullopt;
}
