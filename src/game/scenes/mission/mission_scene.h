#pragma once

namespace engine {
class SceneBuild;
class SpriteCache;
class World;
}  // namespace engine

/// The "Mission" scene: the field with its camera and sky, the physics layers, the object
/// pool with every pooled kind, the object-type map, the pointer input and the arrow
/// spawner, the mission's controller, the ship and the heads-up display. The level to play
/// is `GameManager::LevelData`.
class MissionScene {
public:
    /// The scene's name.
    static constexpr const char* NAME = "Mission";
    /// World units the finger travels between two arrows of a route.
    static constexpr float SPAWN_DISTANCE = 0.4f;
    /// Seconds between a training's trigger and its next flow.
    static constexpr float NEXT_FLOW_DELAY = 1.0f;

    /// Registers the scene with `world`'s scene manager; its art comes from the world's render
    /// system, when it has one.
    static void Register(engine::World& world);
    /// Builds the scene into `build`; `sprites` may be null (nothing is drawn).
    static void Build(engine::SceneBuild& build, engine::SpriteCache* sprites);
};
