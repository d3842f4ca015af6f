/*
 * Opens the document store, sign-in and analytics services on one data folder, installs them as
 * the process-wide defaults, then builds the application and loads its first scene. The scenes
 * advance only as RunUntil or the caller runs frames. Since the defaults are shared by the whole
 * process and the destructor clears them, launches must follow one another and not overlap.
 */
#include "support/game_launch.h"

#include <string>

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/utils.h"
#include "game/scenes/game_scenes.h"
#include "services/analytics/embedded_analytics_service.h"
#include "services/auth/auth_user.h"
#include "services/auth/embedded_auth_service.h"
#include "services/common/bundled_files.h"
#include "services/docdb/embedded_document_store.h"
#include "services/settings/settings_store.h"

namespace fs = std::filesystem;

GameLaunch::GameLaunch(const fs::path& folder, bool headless, int width, int height)
    : store(std::make_unique<services::EmbeddedDocumentStore>(
          folder / services::SqliteDatabase::DEFAULT_FILE_NAME)),
      auth(std::make_unique<services::EmbeddedAuthService>(
          services::EmbeddedAuthService::InDataFolder(folder))),
      analytics(std::make_unique<services::EmbeddedAnalyticsService>(
          folder / services::EmbeddedAnalyticsService::DEFAULT_FILE_NAME)) {
    DataManager::ForgetAppData();
    PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder));
    // Only raw pointers are handed over; the unique_ptr members keep ownership, so the destructor
    // has to clear these defaults before the services go.
    services::DocumentStore::SetDefaultInstance(store.get());
    services::AuthService::SetDefaultInstance(auth.get());
    services::AnalyticsService::SetDefaultInstance(analytics.get());
    store->ImportBundledLevels(services::BundledFiles::ContentDir() / "levels", {});
    engine::ApplicationOptions options;
    options.headless = headless;
    options.width = width;
    options.height = height;
    app = std::make_unique<engine::Application>(options);
    app->Render().Sprites().SetContentRoot(services::BundledFiles::ContentDir().string());
    StartSceneSettings settings;
    settings.configUrl = "file://" + services::BundledFiles::ContentDir().string();
    GameScenes::Register(app->GetWorld(), settings);
    // Comes last, since the scene must already be registered and the services, settings store and
    // content root in place.
    app->GetWorld().Scenes().LoadSceneNow("Start");
}

GameLaunch::~GameLaunch() {
    // Reset by hand so that the application ends while the defaults are still set; left to member
    // destruction, it would end after they were cleared.
    app.reset();
    services::AnalyticsService::SetDefaultInstance(nullptr);
    services::AuthService::SetDefaultInstance(nullptr);
    services::DocumentStore::SetDefaultInstance(nullptr);
    PlayerPrefsManager::SetStore(nullptr);
}

bool GameLaunch::OnMain() const {
    return app->GetWorld().Scenes().ActiveSceneName() == "Main";
}

bool GameLaunch::PrepareEmailPilot(const fs::path& folder) {
    GameLaunch first(folder, true);
    bool done = false;
    bool failed = false;
    // The record is created only inside the successful sign-up's callback, because it needs the
    // new user's id.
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
    // Either flag ends the wait, so both conditions count: a failure after 12 frames makes
    // RunUntil return 12, yet `done` is false and so is the result.
    return first.RunUntil([&] { return done || failed; }) >= 0 && done;
}
