#pragma once

namespace engine {
class GameObject;
class SceneBuild;
class SpriteCache;
}  // namespace engine

/// Builds the "Main" scene: the player's name, money, medals and lives over the starfield, and
/// the play and shop buttons.
class MainScene {
public:
    /// Builds the scene into `build`.
    static void Build(engine::SceneBuild& build);
    /// Builds the bonus shop (hidden) and the button that opens it on `canvas`.
    static void BuildShop(engine::GameObject* canvas, engine::SpriteCache* sprites);
};
