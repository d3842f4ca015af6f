/*
 * Starts the game by parsing the command line in three passes, preparing the data folder, opening
 * the services and running the application from its start scene. Each parser sees only what the
 * earlier ones left: the backend option goes first, then the game's options, then the engine's.
 * The services are created before the application that uses them and are destroyed after it.
 */
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "embedded_services.h"
#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/core/world.h"
#include "engine/text/font_locator.h"
#include "engine/text/sdl/sdl_text_rasterizer.h"
#include "engine/ui/ui_resources.h"
#include "game/core/const.h"
#include "game/core/player_prefs_manager.h"
#include "game/scenes/game_scenes.h"
#include "game_options.h"
#include "services/common/bundled_files.h"
#include "services/remote/remote_backend.h"
#include "services/settings/data_folder.h"

namespace {

constexpr const char* PROGRAM = "quorvell";

int Fail(const std::string& message, int code) {
    std::cerr << PROGRAM << ": " << message << "\n";
    return code;
}

// An installed game brings its fonts: they are searched before the system's.
void UseBundledFonts(engine::World& world) {
    const std::filesystem::path fonts = services::BundledFiles::FontsDir();
    // An empty path means there are no bundled fonts, and the rasterizer already in place stays.
    if (fonts.empty()) {
        return;
    }
    std::vector<std::string> folders{fonts.string()};
    for (const std::string& folder : engine::FontLocator::SystemFolders()) {
        folders.push_back(folder);
    }
    engine::UiResources::Of(world).SetRasterizer(
        std::make_unique<engine::SdlTextRasterizer>(engine::FontLocator(std::move(folders))));
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    // --backend URL: the game server to play on ("" plays on this computer).
    const std::optional<std::string> backendUrl = services::RemoteBackend::TakeOption(args, error);
    std::optional<GameOptions> game;
    // A failed pass leaves the later optionals empty and skips their parsers, so the error text
    // still belongs to the first failure.
    if (backendUrl) {
        game = GameOptions::Extract(args, error);
    }
    // An address given with --config-url wins over the server's. Giving the bundled address
    // explicitly looks the same as giving none, so the server's is used then.
    if (game && !backendUrl->empty() && game->configUrl == GameOptions::BundledConfigUrl()) {
        game->configUrl = services::RemoteBackend::ConfigBase(*backendUrl);
    }
    std::optional<engine::LaunchOptions> launch;
    if (game) {
        launch = engine::CommandLine::Parse(args, error);
    }
    if (!game || !launch) {
        return Fail(error + "\nRun '" + PROGRAM + " --help' for the options.", 2);
    }
    std::string defaultDataDir = services::DataFolder::Default().string();
    if (launch->help) {
        std::cout << engine::CommandLine::HelpText(PROGRAM, defaultDataDir) << "\n"
                  << services::RemoteBackend::WithHelp(GameOptions::HelpText(), "Game options:");
        return 0;
    }
    // Noted before the default is filled in, because it decides the failure below: a folder the
    // user named gives status 2, the default folder gives 1 and a hint to choose another.
    bool dataDirGiven = !launch->dataDir.empty();
    if (!dataDirGiven) {
        launch->dataDir = defaultDataDir;
    }
    if (!engine::CommandLine::PreparePaths(*launch, error)) {
        return Fail(dataDirGiven ? error : error + " (or give another with --data-dir)",
                    dataDirGiven ? 2 : 1);
    }
    try {
        engine::ApplicationOptions options;
        options.headless = launch->headless;
        options.width = launch->width;
        options.height = launch->height;
        EmbeddedServices services(launch->dataDir);
        // With --backend, sign-in and documents are the server's instead.
        std::unique_ptr<services::RemoteBackend> backend;
        if (!backendUrl->empty()) {
            backend = std::make_unique<services::RemoteBackend>(*backendUrl, launch->dataDir);
            // Must follow the construction of EmbeddedServices, which sets its own services as the
            // defaults and would otherwise replace the remote ones.
            backend->MakeDefault();
        }
        int code = 0;
        {
            // The inner block destroys the application first, while the settings store, the
            // backend and the embedded services are still there for anything its teardown touches.
            engine::Application app(options);
            app.Render().Sprites().SetContentRoot(services::BundledFiles::ContentDir().string());
            UseBundledFonts(app.GetWorld());
            StartSceneSettings start;
            start.configUrl = game->configUrl;
            GameScenes::Register(app.GetWorld(), start);
            app.GetWorld().Scenes().LoadSceneNow(
                std::string(Const::SceneName(Const::Scene::Start)));
            // A positive frame count runs that many frames and leaves the code at 0; otherwise the
            // application's own result becomes the exit status.
            if (launch->frames > 0) {
                app.RunFrames(launch->frames);
            } else {
                code = app.Run();
            }
            // Taken while the application still exists, after its last frame.
            if (!launch->screenshot.empty() && !app.SaveScreenshot(launch->screenshot)) {
                return Fail("the screenshot could not be written to " + launch->screenshot, 1);
            }
        }
        PlayerPrefsManager::SetStore(nullptr);
        return code;
    } catch (const std::exception& e) {
        return Fail(e.what(), 1);
    }
}
