// How long the game takes from launch to the main screen, headless, for a pilot whose email
// sign-in was kept from an earlier run: the embedded services opened on the data folder, the
// real scenes drawn offscreen (as --headless does), the bundled configuration read from
// file:// addresses. Each launch is a fresh
// application on the same folder, as a new process would be; the figure is the median.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "game/core/system_language.h"
#include "support/game_launch.h"

namespace {

namespace fs = std::filesystem;

constexpr int LAUNCHES = 7;

void LaunchToMainScreenHeadless(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    SystemLanguage::SetOverride("English");
    std::string pattern = (fs::temp_directory_path() / "quorvell-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder for the data folder");
        return;
    }
    const fs::path folder = pattern;
    if (!GameLaunch::PrepareEmailPilot(folder)) {
        state.SkipWithError("the email pilot could not be prepared");
        fs::remove_all(folder);
        return;
    }
    std::vector<double> seconds;
    std::vector<int> frames;
    for (auto _ : state) {
        for (int i = 0; i < LAUNCHES; ++i) {
            const auto start = std::chrono::steady_clock::now();
            int ran = -1;
            {
                GameLaunch launch(folder, true);
                ran = launch.RunUntil([&] { return launch.OnMain(); });
                seconds.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                        .count());
            }
            if (ran < 0) {
                state.SkipWithError("the kept sign-in did not reach the main screen");
                break;
            }
            frames.push_back(ran);
        }
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        state.SetIterationTime(sorted.empty() ? 0.0 : sorted[sorted.size() / 2]);
    }
    fs::remove_all(folder);
    SystemLanguage::SetOverride("");
    if (seconds.empty() || frames.empty()) {
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(frames.begin(), frames.end());
    state.counters["launches"] = static_cast<double>(seconds.size());
    state.counters["secondsToMain"] = seconds[seconds.size() / 2];
    state.counters["framesToMain"] = frames[frames.size() / 2];
}
BENCHMARK(LaunchToMainScreenHeadless)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
