#pragma once

#include "engine/core/world.h"

/// The scene the game opens with until the real start-up scene takes over: a camera over a
/// dark-blue sky with the ship waiting below its planet.
class StartScene {
public:
    /// The scene's name.
    static constexpr const char* NAME = "Start";
    /// Registers the scene with the world's scene manager (sprites come from its render
    /// system's sprite cache).
    static void Register(engine::World& world);
};
