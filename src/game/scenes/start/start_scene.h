#pragma once

#include <functional>
#include <string>

namespace engine {
class SceneBuild;
}

/// What the start scene is built with.
struct StartSceneSettings {
    /// The configuration endpoint: an http, https or file:// address of the folder that
    /// serves `data.json` and `localization.json`.
    std::string configUrl;
    /// Supplies the games platform's server authorisation code for its sign-in button; an
    /// installation without the platform leaves it empty (the service then explains).
    std::function<std::string()> platformAuthCode;
};

/// Builds the "Start" scene: the start-up with its status line and error panel, the login
/// panel with its sign-in buttons, the email-and-password panel, the registration form and
/// the loader. Once the player's record is held it opens "Main".
class StartScene {
public:
    /// Builds the scene into `build`.
    static void Build(engine::SceneBuild& build, const StartSceneSettings& settings);
};
