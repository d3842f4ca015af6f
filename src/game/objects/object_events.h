#pragma once

#include <string>

#include "engine/core/event.h"

/// Game-wide notifications of what the level objects do, for observers that watch a whole
/// mission from outside (the headless runner, statistics, tests). The ship's losses to a
/// sentinel ("sentinel") or a beam ("laser") come with the ship's own loss notice
/// (`MissionEvents::OnShipDestroyed`); these lists tell the objects' side.
///
/// No component empties these lists: an observer removes its own handlers (by the id
/// `AddListener` returned) when it is done. Main thread only.
class ObjectEvents {
public:
    /// Raised with the object's id when a gate or a sentinel enters its alert state (its beam
    /// destroyed the ship, it saw the ship).
    static engine::Event<const std::string&> OnAlert;
    /// Raised with the switch's id and its target's id each time a switch toggles its targets
    /// (also when no object carries the target's id, and when a timed switch flips back).
    static engine::Event<const std::string&, const std::string&> OnSwitched;
    /// Raised with the object's id when an asteroid is destroyed (rammed, struck by a beam or
    /// a projectile).
    static engine::Event<const std::string&> OnObjectDestroyed;
};
