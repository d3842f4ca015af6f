#pragma once

#include <cstdint>

/// The physics layers of the mission field and which of them touch.
class MissionLayers {
public:
    static constexpr int SPACESHIP = 8;    ///< the player's ship
    static constexpr int ARROW = 9;        ///< the route's arrows
    static constexpr int OBSTACLE = 10;    ///< asteroids, cargo, generators, sentinel bodies
    static constexpr int VIEW = 11;        ///< sentinels' view cones ("View")
    static constexpr int PLANET = 12;      ///< the landing target
    static constexpr int GENERATOR = 13;   ///< gates' generators (the beams pass their own)
    static constexpr int CARGO = 14;       ///< drifting cargo (it bounces off obstacles)
    static constexpr int SWITCH = 15;      ///< switches' trigger areas
    static constexpr int PROJECTILE = 16;  ///< cannon shells and missiles

    /// Names the layers and sets which pairs touch in the running world.
    static void Install();
    /// The mask the route's press test looks at (the ship's layer).
    static uint32_t PressMask() { return 1u << SPACESHIP; }
};
