// The windowed game's own figures, one launch per process as a player starts it: the time from
// launch to the main screen with a kept email sign-in, the time a frame of the login screen
// costs (events, the world's frame and the drawing, without the wait for the next frame), and
// the process's peak memory. Run it under a display (xvfb-run); bench/table.sh does, three
// times each, and prints the medians.
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/core/system_language.h"
#include "support/game_launch.h"

namespace {

namespace fs = std::filesystem;

const auto PROCESS_START = std::chrono::steady_clock::now();
constexpr int WARM_FRAMES = 60;

void PrintHelp() {
    std::printf(
        "quorvell_window_bench: the windowed game's launch, login-screen frame and peak memory.\n"
        "\n"
        "  --prepare DIR      leave an email pilot with a kept sign-in in the data folder DIR\n"
        "  --main DIR         launch on DIR (prepared) and time launch -> main screen\n"
        "  --login DIR        launch on DIR (empty) and time the login screen's frames\n"
        "  --frames=N         login-screen frames measured (default 300)\n"
        "  --window=WxH       window size in pixels (default 540x960)\n"
        "  --language=NAME    English or Italian (default English)\n"
        "\n"
        "Prints one line of JSON: secondsToMain and framesToMain (--main), loginFrameMs, the\n"
        "median of the measured frames each drawn whole, and loginStillFrameMs, of frames with\n"
        "nothing changed (--login), and peakMb, the process's peak resident\n"
        "memory. Needs a display: run it under xvfb-run with SDL_RENDER_DRIVER=software to\n"
        "measure SDL's software renderer. Exit status 1 when the screen was not reached.\n");
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && rest == end && out > 0;
}

// The median cost of `frames` frames, each drawn whole when `redraw`.
double MedianFrameMs(engine::Application& app, int frames, bool redraw) {
    std::vector<double> costs;
    for (int i = 0; i < frames; ++i) {
        if (redraw) {
            app.Render().Invalidate();
        }
        app.RunFrame();
        costs.push_back(std::chrono::duration<double, std::milli>(app.LastFrameWork()).count());
    }
    std::nth_element(costs.begin(), costs.begin() + static_cast<long>(costs.size() / 2),
                     costs.end());
    return costs[costs.size() / 2];
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "quorvell_window_bench: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode;
    std::string folder;
    int frames = 300;
    int width = 540;
    int height = 960;
    std::string language = "English";
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if ((arg == "--prepare" || arg == "--main" || arg == "--login") && i + 1 < args.size()) {
            mode = arg.substr(2);
            folder = args[++i];
        } else if (arg.starts_with("--frames=") && ParseInt(arg.substr(9), frames)) {
        } else if (arg.starts_with("--window=")) {
            std::string size = arg.substr(9);
            size_t x = size.find('x');
            if (x == std::string::npos || !ParseInt(size.substr(0, x), width) ||
                !ParseInt(size.substr(x + 1), height)) {
                return Fail("--window needs WIDTHxHEIGHT in pixels, as 540x960");
            }
        } else if (arg.starts_with("--language=")) {
            language = arg.substr(11);
        } else {
            return Fail("unknown or incomplete option " + arg + " (--help lists them)");
        }
    }
    if (mode.empty() || !fs::is_directory(folder)) {
        return Fail("give --prepare, --main or --login with an existing data folder");
    }
    engine::Debug::SetEcho(false);
    SystemLanguage::SetOverride(language);
    try {
        if (mode == "prepare") {
            return GameLaunch::PrepareEmailPilot(folder) ? 0 : Fail("no pilot prepared");
        }
        GameLaunch launch(folder, false, width, height);
        if (mode == "main") {
            int ran = launch.RunUntil([&] { return launch.OnMain(); });
            if (ran < 0) {
                return Fail("the kept sign-in did not reach the main screen");
            }
            // The main screen's first picture is part of the launch.
            launch.App().RunFrame();
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - PROCESS_START)
                    .count();
            launch.App().RunFrames(WARM_FRAMES);
            std::printf("{\"secondsToMain\": %.4f, \"framesToMain\": %d, \"peakMb\": %.1f}\n",
                        seconds, ran + 1, PeakMegabytes());
            return 0;
        }
        int ran = launch.RunUntil([&] {
            const engine::Scene* start = launch.App().GetWorld().Scenes().ActiveScene();
            return start && start->FindObject("Login Panel") != nullptr;
        });
        if (ran < 0) {
            return Fail("the login screen did not show");
        }
        launch.App().RunFrames(WARM_FRAMES);
        // A still login screen is not drawn again; every frame in which something moves (a
        // pointer over a button, a caret, a panel sliding in) is drawn whole.
        const double drawn = MedianFrameMs(launch.App(), frames, true);
        const double still = MedianFrameMs(launch.App(), frames, false);
        std::printf("{\"loginFrameMs\": %.3f, \"loginStillFrameMs\": %.3f, \"peakMb\": %.1f}\n",
                    drawn, still, PeakMegabytes());
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
