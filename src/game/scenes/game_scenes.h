#pragma once

#include "game/scenes/start/start_scene.h"

namespace engine {
class World;
}

/// Registers every scene of the game with the world, each under its `Const::Scene` name, and
/// keeps a scene loader in the scene that survives loads, so that every scene change goes
/// through the loading screen.
class GameScenes {
public:
    /// Registers the scenes; `start` configures the start scene.
    static void Register(engine::World& world, const StartSceneSettings& start);
    /// Adds a scene loader to the world's surviving scene unless it has one.
    static void EnsureSceneLoader(engine::World& world);
};
