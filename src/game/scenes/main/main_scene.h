#pragma once

namespace engine {
class SceneBuild;
}

/// Builds the "Main" scene: the player's name, money, medals and lives over the starfield, and
/// the play button.
class MainScene {
public:
    /// Builds the scene into `build`.
    static void Build(engine::SceneBuild& build);
};
