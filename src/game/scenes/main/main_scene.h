#pragma once

#include <functional>

namespace engine {
class GameObject;
class SceneBuild;
}  // namespace engine

/// Builds the "Main" scene: the player's bar (lives and countdown, medals, money, name), the
/// next-mission box, play, the entries to the leaderboard and the settings (and to the shop,
/// the editor and the player's levels once the game has them: MainScreenEntries), sign-out,
/// and the panels those entries open.
class MainScene {
public:
    /// Builds the scene into `build`.
    static void Build(engine::SceneBuild& build);
    /// Builds the bonus shop (hidden) on `canvas`; returns what opens it (the main screen's
    /// shop entry).
    static std::function<void()> BuildShop(engine::GameObject& canvas);
};
