#pragma once

#include <cstdint>
#include <memory>

#include "server/account_store.h"
#include "server/api_router.h"
#include "server/hash_gate.h"
#include "server/http_server.h"
#include "server/server_metrics.h"
#include "server/server_options.h"
#include "server/store_pool.h"
#include "services/docdb/import_bundled_levels.h"
#include "services/docdb/level_proof_verifier.h"

namespace server {

/// The whole backend as quorvell-server runs it (and as the tests start it on loopback):
/// the store, the sign-in bound, the router and the HTTP server.
class BackendServer {
public:
    /// A server configured by `options`; `clock` is the time base of tokens and lockouts
    /// (milliseconds since the epoch; empty for the system clock); `proofs` replays the recorded
    /// landing of every level written to "levels" (null: levels are taken unproven).
    explicit BackendServer(const ServerOptions& options, AccountStore::Clock clock = {},
                           std::shared_ptr<services::LevelProofVerifier> proofs = {});
    ~BackendServer();

    /// Opens the store (importing the bundled levels into an empty one) and starts listening;
    /// returns the port. Throws services::StorageError or std::runtime_error saying what
    /// failed.
    std::uint16_t Start();
    /// Stops serving (also from the destructor).
    void Stop();

    /// What the bundled-level import did at Start.
    const services::BundledLevelsImport& Imported() const { return imported; }
    /// The store connections (tests read and seed the store through them).
    StorePool& Stores() { return stores; }

private:
    ServerOptions options;
    StorePool stores;
    HashGate hashes;
    std::unique_ptr<services::PlatformCodeVerifier> verifier;
    std::shared_ptr<services::LevelProofVerifier> proofs;
    ServerMetrics metrics;
    ApiRouter router;
    std::unique_ptr<HttpServer> http;
    services::BundledLevelsImport imported;
};

}  // namespace server
