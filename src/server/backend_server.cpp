/*
 * Puts the backend together from ServerOptions and runs it. The constructor builds the store pool,
 * the hash gate and the verifier and hands them to the router; Start imports the bundled levels
 * and then opens an HttpServer whose callbacks lead into the router. The callbacks hold `this`, so
 * the object must stay in place while it serves.
 */
#include "server/backend_server.h"

#include <chrono>

#include "server/http_platform_verifier.h"

namespace server {

namespace {

std::int64_t SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

StoreConnection::Settings StoreSettings(const ServerOptions& options, AccountStore::Clock clock) {
    StoreConnection::Settings settings;
    settings.location = options.store;
    settings.clock = clock ? std::move(clock) : AccountStore::Clock(SystemMilliseconds);
    settings.accessLifetimeSeconds = options.accessTokenSeconds;
    // Only a SQLite store gets a checkpointer and, if the options ask for it, a read cache. For
    // other kinds both stay null, and the router is given a null cache.
    if (options.store.kind == StoreLocation::Kind::Sqlite) {
        settings.checkpointer = std::make_shared<WalCheckpointer>(options.store.sqliteFile);
        if (options.readCache) {
            settings.readCache = std::make_shared<ReadCache>();
        }
    }
    return settings;
}

std::unique_ptr<services::PlatformCodeVerifier> VerifierOf(const ServerOptions& options) {
    if (options.platformVerifier.empty()) {
        return nullptr;
    }
    return std::make_unique<HttpPlatformVerifier>(options.platformVerifier);
}

}  // namespace

// The router takes references and bare pointers to the members before it, so it must stay declared
// after them. `this->proofs` is needed because the parameter of that name has already been moved
// from.
BackendServer::BackendServer(const ServerOptions& options, AccountStore::Clock clock,
                             std::shared_ptr<services::LevelProofVerifier> proofs)
    : options(options),
      stores(StoreSettings(options, std::move(clock))),
      hashes(options.passwordHashes, std::chrono::seconds(10)),
      verifier(VerifierOf(options)),
      proofs(std::move(proofs)),
      router(ApiRouter::Parts{stores, hashes, verifier.get(), metrics, options.configDir,
                              this->proofs.get(), stores.Settings().readCache.get()}) {}

BackendServer::~BackendServer() {
    Stop();
}

std::uint16_t BackendServer::Start() {
    {
        // The block gives the connection back before the server listens. Importing first means no
        // request is answered before the levels are in.
        StorePool::Lease store = stores.Borrow();
        imported = store->Documents().ImportBundledLevels(options.levelsDir);
    }
    HttpServer::Settings settings;
    settings.address = options.address;
    settings.port = options.port;
    settings.networkThreads = options.networkThreads;
    settings.workerThreads = options.workerThreads;
    settings.tlsCertificate = options.tlsCertificate;
    settings.tlsKey = options.tlsKey;
    settings.requestSeconds = options.requestSeconds;
    settings.connectionsPerAddress = options.connectionsPerAddress;
    http = std::make_unique<HttpServer>(
        settings, [this](const ApiRequest& request) { return router.Handle(request); }, metrics,
        HttpServer::Batching{
            ApiRouter::Batches,
            [this](const std::vector<ApiRequest>& requests) { return router.HandleAll(requests); }},
        [this](const ApiRequest& request) { return router.FromCache(request); });
    return http->Start();
}

void BackendServer::Stop() {
    // `http` is null until Start gets past the import, and it is kept after a stop, so an explicit
    // Stop is followed by a second one from the destructor.
    if (http) {
        http->Stop();
    }
}

}  // namespace server
