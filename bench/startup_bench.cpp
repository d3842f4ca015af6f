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
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/system_language.h"
#include "game/core/utils.h"
#include "game/scenes/game_scenes.h"
#include "services/analytics/embedded_analytics_service.h"
#include "services/auth/auth_user.h"
#include "services/auth/embedded_auth_service.h"
#include "services/common/bundled_files.h"
#include "services/docdb/embedded_document_store.h"
#include "services/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int LAUNCHES = 7;
constexpr double MAX_SECONDS = 30.0;

// The game's services and application on one data folder, as the game's executable sets them
// up; ended in the reverse order.
class Launch {
public:
    explicit Launch(const fs::path& folder)
        : store(std::make_unique<services::EmbeddedDocumentStore>(
              folder / services::SqliteDatabase::DEFAULT_FILE_NAME)),
          auth(std::make_unique<services::EmbeddedAuthService>(
              services::EmbeddedAuthService::InDataFolder(folder))),
          analytics(std::make_unique<services::EmbeddedAnalyticsService>(
              folder / services::EmbeddedAnalyticsService::DEFAULT_FILE_NAME)) {
        DataManager::ForgetAppData();
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder));
        services::DocumentStore::SetDefaultInstance(store.get());
        services::AuthService::SetDefaultInstance(auth.get());
        services::AnalyticsService::SetDefaultInstance(analytics.get());
        store->ImportBundledLevels(services::BundledFiles::ContentDir() / "levels", {});
        engine::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<engine::Application>(options);
        app->Render().Sprites().SetContentRoot(services::BundledFiles::ContentDir().string());
        StartSceneSettings settings;
        settings.configUrl = "file://" + services::BundledFiles::ContentDir().string();
        GameScenes::Register(app->GetWorld(), settings);
        app->GetWorld().Scenes().LoadSceneNow("Start");
    }
    ~Launch() {
        app.reset();
        services::AnalyticsService::SetDefaultInstance(nullptr);
        services::AuthService::SetDefaultInstance(nullptr);
        services::DocumentStore::SetDefaultInstance(nullptr);
        PlayerPrefsManager::SetStore(nullptr);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // Runs frames until `done` holds; the frames run, or -1 when it never did (in
    // MAX_SECONDS). Headless frames do not wait for the clock: the services' workers run
    // meanwhile.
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
    bool OnMain() const { return app->GetWorld().Scenes().ActiveSceneName() == "Main"; }
    services::EmbeddedAuthService& Auth() { return *auth; }

private:
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    std::unique_ptr<services::EmbeddedAuthService> auth;
    std::unique_ptr<services::EmbeddedAnalyticsService> analytics;
    std::unique_ptr<engine::Application> app;
};

// A data folder holding an email pilot's account, record and kept sign-in.
bool PrepareEmailPilot(const fs::path& folder) {
    Launch first(folder);
    bool done = false;
    bool failed = false;
    first.Auth().CreateUserWithEmailAndPassword(
        "ada@example.com", "Orbit-7-secret",
        [&](const services::ServiceResultOf<services::AuthUser>& result) {
            if (result.IsFailed()) {
                failed = true;
                return;
            }
            Utils::CreateUser(
                result.Value().userId, "Ada Pilot", services::AuthUser::PROVIDER_EMAIL,
                [&] { done = true; }, [&](const auto&) { failed = true; });
        });
    return first.RunUntil([&] { return done || failed; }) >= 0 && done;
}

void LaunchToMainScreenHeadless(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    SystemLanguage::SetOverride("English");
    std::string pattern = (fs::temp_directory_path() / "quorvell-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder for the data folder");
        return;
    }
    const fs::path folder = pattern;
    if (!PrepareEmailPilot(folder)) {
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
                Launch launch(folder);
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
