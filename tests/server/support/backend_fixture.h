#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/backend_server.h"
#include "server/server_options.h"
#include "server/support/http_test_client.h"
#include "server/support/scratch_store.h"
#include "services/docdb/level_proof_verifier.h"

namespace server_testing {

/// The test name suffix of `kind`.
std::string StoreName(const testing::TestParamInfo<StoreKind>& info);

/// A signed-in player as a client holds it.
struct Player {
    std::string userId;        ///< the account's id
    std::string accessToken;   ///< the Bearer token
    std::string refreshToken;  ///< the refresh token
};

/// A real quorvell-server on loopback (an ephemeral port) over a fresh ScratchStore. The clock of
/// tokens and lockouts can be moved forward.
class BackendFixture : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Stops the server and starts it again on the same store with `change` applied to
    /// its options.
    void Restart(const std::function<void(server::ServerOptions&)>& change);
    /// The client of the server.
    HttpTestClient& Client() { return *client; }
    /// The server's base address ("http://127.0.0.1:PORT").
    const std::string& BaseUrl() const { return baseUrl; }
    /// The folder of this test's files.
    const std::filesystem::path& Folder() const { return store->Folder(); }
    /// The running server.
    server::BackendServer& Backend() { return *backend; }

    /// A new anonymous player.
    Player SignInAnonymously();
    /// A new anonymous player whose record makes them an administrator.
    Player SignInAdministrator();
    /// Writes document `id` of `collection` straight into the store.
    void Seed(const std::string& collection, const std::string& id, const nlohmann::json& data);
    /// Reads document `id` of `collection` straight from the store (null when missing).
    nlohmann::json Stored(const std::string& collection, const std::string& id);
    /// Every document of every collection the game and the server use, by collection and id.
    nlohmann::json Snapshot();
    /// Another server on the same store, started, as a second process on the same database
    /// runs it (connections, pools and locks of its own); `baseUrl` gets its address.
    std::unique_ptr<server::BackendServer> StartTwin(std::string& baseUrl);
    /// Stops the server and starts it again on the same store, replaying the proof of every
    /// level written to "levels" with `verifier`.
    void UseProofVerifier(std::shared_ptr<services::LevelProofVerifier> verifier);
    /// Moves the clock of tokens and lockouts forward.
    void Advance(std::int64_t seconds) { clockOffset += seconds * 1000; }

private:
    void Start();

    std::unique_ptr<ScratchStore> store;
    server::ServerOptions options;
    std::atomic<std::int64_t> clockOffset{0};
    std::shared_ptr<services::LevelProofVerifier> proofs;
    std::unique_ptr<server::BackendServer> backend;
    std::unique_ptr<HttpTestClient> client;
    std::string baseUrl;
};

/// Runs a fixture's tests on both stores.
#define QUORVELL_ON_BOTH_STORES(fixture)                                                         \
    INSTANTIATE_TEST_SUITE_P(                                                                    \
        Stores, fixture,                                                                         \
        testing::Values(server_testing::StoreKind::Sqlite, server_testing::StoreKind::Postgres), \
        server_testing::StoreName)

}  // namespace server_testing
