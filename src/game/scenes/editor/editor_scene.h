#pragma once

namespace engine {
class SceneBuild;
class SpriteCache;
class World;
}  // namespace engine

/// The "Editor" scene: the field with its camera and sky, the palette of placeable objects
/// along the bottom, the placed objects, the memory bar with its shop, the path editor, the
/// test-flight and back buttons, and the lists of parents and switch targets the control
/// panel offers. The level edited is `EditorManager::EditorLevelData` (none: a new level).
class EditorScene {
public:
    /// The scene's name.
    static constexpr const char* NAME = "Editor";

    /// Registers the scene with `world`'s scene manager; its art comes from the world's render
    /// system, when it has one.
    static void Register(engine::World& world);
    /// Builds the scene into `build`; `sprites` may be null (nothing is drawn).
    static void Build(engine::SceneBuild& build, engine::SpriteCache* sprites);
};
