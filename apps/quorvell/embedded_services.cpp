/*
 * Opens the game's in-process services on one data folder and publishes them as the default
 * instances that other code looks up. The class keeps ownership, and the defaults receive plain
 * pointers. Construction attaches the verifier and the settings store, then publishes the
 * services, and last starts the import of the bundled levels. Destruction withdraws the pointers
 * before the members are freed.
 */
#include "embedded_services.h"

#include <string>

#include "engine/core/debug.h"
#include "game/core/player_prefs_manager.h"
#include "services/analytics/embedded_analytics_service.h"
#include "services/auth/embedded_auth_service.h"
#include "services/common/bundled_files.h"
#include "services/docdb/embedded_document_store.h"
#include "services/docdb/replay_process_verifier.h"
#include "services/settings/settings_store.h"

EmbeddedServices::EmbeddedServices(const std::filesystem::path& dataFolder)
    : store(std::make_unique<services::EmbeddedDocumentStore>(
          dataFolder / services::SqliteDatabase::DEFAULT_FILE_NAME)),
      auth(std::make_unique<services::EmbeddedAuthService>(
          services::EmbeddedAuthService::InDataFolder(dataFolder))),
      analytics(std::make_unique<services::EmbeddedAnalyticsService>(
          dataFolder / services::EmbeddedAnalyticsService::DEFAULT_FILE_NAME)) {
    // A level published on this device is proven winnable as the server proves it: the
    // recorded landing is replayed by the runner installed beside the game.
    std::error_code ignored;
    // Set before the store becomes the default instance, so code that finds the store there finds
    // its verifier in place.
    store->SetProofVerifier(std::make_shared<services::ReplayProcessVerifier>(
        services::ReplayProcessVerifier::RunnerBeside(
            std::filesystem::read_symlink("/proc/self/exe", ignored))));
    // No member holds this store and the destructor does not clear it, so main resets it.
    PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(dataFolder));
    services::DocumentStore::SetDefaultInstance(store.get());
    services::AuthService::SetDefaultInstance(auth.get());
    services::AnalyticsService::SetDefaultInstance(analytics.get());
    // The callback captures nothing, so it does not depend on this object. A failed import is
    // logged and the game goes on.
    store->ImportBundledLevels(
        services::BundledFiles::ContentDir() / "levels",
        [](const services::ServiceResultOf<services::BundledLevelsImport>& result) {
            if (result.IsFailed()) {
                engine::Debug::LogError("The bundled levels were not imported: " +
                                        result.Error().FullText());
            }
        });
}

EmbeddedServices::~EmbeddedServices() {
    services::AnalyticsService::SetDefaultInstance(nullptr);
    services::AuthService::SetDefaultInstance(nullptr);
    services::DocumentStore::SetDefaultInstance(nullptr);
}
