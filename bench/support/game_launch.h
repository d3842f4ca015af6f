#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/app/application.h"

namespace services {
class EmbeddedAnalyticsService;
class EmbeddedAuthService;
class EmbeddedDocumentStore;
}  // namespace services

/// The game's embedded services and application on one data folder, set up as the game's
/// executable sets them up and ended in the reverse order: one launch of the game, from the
/// Start scene, reading the bundled configuration from file:// addresses.
class GameLaunch {
public:
    /// Starts the game on `folder`, headless (drawn offscreen) or in a window.
    GameLaunch(const std::filesystem::path& folder, bool headless, int width = 540,
               int height = 960);
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    /// Longest a RunUntil waits, seconds.
    static constexpr double MAX_SECONDS = 30.0;

    /// Runs frames until `done` holds; the frames run, or -1 when it never did (in
    /// MAX_SECONDS).
    template <class Done>
    int RunUntil(Done&& done) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(MAX_SECONDS);
        int frames = 0;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return -1;
            }
            app->RunFrame();
            ++frames;
        }
        return frames;
    }
    /// True when the main screen is the active scene.
    bool OnMain() const;
    /// The running application.
    engine::Application& App() { return *app; }
    /// The embedded sign-in service.
    services::EmbeddedAuthService& Auth() { return *auth; }

    /// Leaves in `folder` an email pilot's account, record and kept sign-in, so that a launch
    /// goes straight to the main screen; false when that failed.
    static bool PrepareEmailPilot(const std::filesystem::path& folder);

private:
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    std::unique_ptr<services::EmbeddedAuthService> auth;
    std::unique_ptr<services::EmbeddedAnalyticsService> analytics;
    std::unique_ptr<engine::Application> app;
};
