#pragma once

#include <optional>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/pointer_event.h"
#include "game/sim/sim_options.h"

class ArrowsSpawner;
class MissionRecorder;
class Spaceship;

/// Draws the given routes the way a player's finger would: once the ship is ready for a
/// route (it can take one and its entry has ended), it presses on the ship, moves through
/// the route's points one tenth of a world unit per frame, and lets go after the last one.
/// A press that does not start drawing is written down as "route-refused" and the route is
/// dropped.
class RoutePilot {
public:
    /// World units the pointer travels per frame.
    static constexpr float STEP = 0.1f;

    /// A pilot for `routes`, flown in order.
    explicit RoutePilot(std::vector<SimRoute> routes);

    /// The world position the pointer goes to in the coming frame and what it does there, or
    /// nothing. `ship` and `spawner` are the running scene's (may be null).
    std::optional<std::pair<engine::PointerPhase, engine::Vec2>> NextAction(
        Spaceship* ship, ArrowsSpawner* spawner, MissionRecorder& recorder, bool hold = false);
    /// True once every route was drawn (or dropped).
    bool Finished() const { return current >= routes.size(); }
    /// True while a route is being drawn (the finger is down).
    bool Drawing() const { return phase != Phase::Waiting; }
    /// Routes drawn to the end so far.
    int RoutesDrawn() const { return drawn; }
    /// True when `ship` waits at its entry point, ready for a route.
    static bool IsReady(const Spaceship& ship);
    /// The pointer's positions from `from` through `route`, at most STEP apart.
    static std::vector<engine::Vec2> Trace(engine::Vec2 from, const SimRoute& route);

private:
    enum class Phase { Waiting, Pressed, Drawing };

    std::vector<SimRoute> routes;
    size_t current = 0;
    Phase phase = Phase::Waiting;
    std::vector<engine::Vec2> trace;
    size_t next = 0;
    int drawn = 0;
};
