#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "services/settings/data_folder.h"
#include "start_scene.h"

namespace {

constexpr const char* PROGRAM = "quorvell";

int Fail(const std::string& message, int code) {
    std::cerr << PROGRAM << ": " << message << "\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<engine::LaunchOptions> launch =
        engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!launch) {
        return Fail(error + "\nRun '" + PROGRAM + " --help' for the options.", 2);
    }
    std::string defaultDataDir = services::DataFolder::Default().string();
    if (launch->help) {
        std::cout << engine::CommandLine::HelpText(PROGRAM, defaultDataDir);
        return 0;
    }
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
        engine::Application app(options);
        app.Render().Sprites().SetContentRoot(QUORVELL_CONTENT_DIR);
        StartScene::Register(app.GetWorld());
        app.GetWorld().Scenes().LoadSceneNow(StartScene::NAME);
        int code = 0;
        if (launch->frames > 0) {
            app.RunFrames(launch->frames);
        } else {
            code = app.Run();
        }
        if (!launch->screenshot.empty() && !app.SaveScreenshot(launch->screenshot)) {
            return Fail("the screenshot could not be written to " + launch->screenshot, 1);
        }
        return code;
    } catch (const std::exception& e) {
        return Fail(e.what(), 1);
    }
}
