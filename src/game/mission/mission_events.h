#pragma once

#include <string>

#include "engine/core/event.h"

/// Game-wide notifications of the mission's moments that have no event of their own on the
/// components: a route begun or wiped, a ship lost (with its cause) and the outcome. The
/// flight itself and the landing are the ship's own events (`GameEntity::OnStartMoving`,
/// `Spaceship::OnTargetReached`); this list complements them for observers that watch a
/// whole mission from outside (the headless runner, statistics, tests).
///
/// The lists outlive every scene and no component of the mission empties them: an observer
/// removes its own handlers (by the id `AddListener` returned) when it is done. Main thread
/// only, like the rest of the game.
class MissionEvents {
public:
    /// Cause of a loss: the ship flew into an obstacle.
    static constexpr const char* CAUSE_OBSTACLE = "obstacle";
    /// Cause of a loss: a sentinel saw the ship.
    static constexpr const char* CAUSE_SENTINEL = "sentinel";
    /// Cause of a loss: a gate's beam hit the ship.
    static constexpr const char* CAUSE_LASER = "laser";
    /// Cause of a loss: the tank ran dry during the flight.
    static constexpr const char* CAUSE_FUEL = "fuel";
    /// Cause of a loss: the route reached the planet while the tank was already empty.
    static constexpr const char* CAUSE_EMPTY_TANK = "empty-tank";

    /// Raised when a press over a valid ship begins a route (drawing is enabled).
    static engine::Event<> OnRouteStarted;
    /// Raised when lifting the finger wipes a route that was being drawn.
    static engine::Event<> OnRouteCancelled;
    /// Raised right after the ship's own `OnDestroying`, with one of the CAUSE_ texts.
    static engine::Event<const std::string&> OnShipDestroyed;
    /// Raised once the completed screen shows, with the medals and money earned.
    static engine::Event<int, int> OnMissionCompleted;
    /// Raised once the failed screen shows (after the fail was counted and saved).
    static engine::Event<> OnMissionFailed;
    /// Raised when an unfinished training mission without a landing is started again.
    static engine::Event<> OnMissionRetried;
};
