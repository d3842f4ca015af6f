#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/api_request.h"
#include "server/api_response.h"
#include "server/document_api.h"
#include "server/hash_gate.h"
#include "server/read_cache.h"
#include "server/server_metrics.h"
#include "server/store_pool.h"
#include "services/auth/platform_code_verifier.h"
#include "services/docdb/level_proof_verifier.h"

namespace server {

/// Answers every request of the server (see docs/server-api.md): the health check, the
/// metrics, the configuration files, the sign-in endpoints and, for a signed-in player, the
/// document endpoints. Each request borrows a store connection of its own. Never throws:
/// refusals and failures become error answers, and every answer is counted in the metrics.
class ApiRouter {
public:
    /// What the router needs; all of it outlives the router.
    struct Parts {
        StorePool& stores;                               ///< the store connections
        HashGate& hashes;                                ///< the bound on password hashes
        services::PlatformCodeVerifier* verifier;        ///< null: no games-platform sign-in
        ServerMetrics& metrics;                          ///< where answers are counted
        std::filesystem::path configDir;                 ///< holds data.json and localization.json
        services::LevelProofVerifier* proofs = nullptr;  ///< null: levels are not replayed
        ReadCache* cache = nullptr;                      ///< null: every request reads the store
    };

    /// A router over `parts`.
    explicit ApiRouter(Parts parts) : parts(std::move(parts)) {}

    /// The answer to `request`.
    ApiResponse Handle(const ApiRequest& request);
    /// The answer to `request` from the cache alone, without waiting for anything: a level's
    /// GET with a kept live token and a kept level, answered byte for byte as Handle would;
    /// nothing for every other request (Handle answers it). Never throws.
    std::optional<ApiResponse> FromCache(const ApiRequest& request);
    /// True for a request answered together with others like it (HandleAll): a sign-in that
    /// makes a new anonymous account.
    static bool Batches(const ApiRequest& request);
    /// The answers to `requests`, each of which Batches, in their order: all the new accounts
    /// in one commit. When that commit fails, each request is answered on its own.
    std::vector<ApiResponse> HandleAll(const std::vector<ApiRequest>& requests);

private:
    ApiResponse Answer(const ApiRequest& request, std::string& route);
    ApiResponse Dispatch(const ApiRequest& request, std::string& route);
    ApiResponse ReadDocument(const ApiRequest& request, const DocumentApi::Address& address);
    void Count(const std::string& route, const char* method, int status,
               std::chrono::steady_clock::time_point started);
    ApiResponse Health();
    ApiResponse ConfigFile(const std::string& name);

    Parts parts;
};

}  // namespace server
