#pragma once

#include <filesystem>
#include <memory>

namespace services {
class EmbeddedAnalyticsService;
class EmbeddedAuthService;
class EmbeddedDocumentStore;
}  // namespace services

/// The hosted services running inside the game, on the files of the player's data folder:
/// the document store, the authentication service, the analytics sink and the local settings.
/// While it lives they are the services' default instances.
class EmbeddedServices {
public:
    /// Opens the services on `dataFolder` and imports the bundled levels into an empty store.
    explicit EmbeddedServices(const std::filesystem::path& dataFolder);
    /// Clears the default instances, then closes the services.
    ~EmbeddedServices();
    EmbeddedServices(const EmbeddedServices&) = delete;
    EmbeddedServices& operator=(const EmbeddedServices&) = delete;

private:
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    std::unique_ptr<services::EmbeddedAuthService> auth;
    std::unique_ptr<services::EmbeddedAnalyticsService> analytics;
};
