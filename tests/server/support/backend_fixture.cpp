/*
 * Runs a real backend server in the test process and gives tests both an HTTP client and direct
 * access to its store. SetUp makes the scratch store and the options, and Start builds the server
 * and client from them. Restart goes through Start again with the same store and changed options,
 * so data survives while the address may change. The server's clock is the system clock plus an
 * offset that tests can move.
 */
#include "server/support/backend_fixture.h"

#include <chrono>

#include "server/access_rules.h"
#include "services/docdb/query_request.h"

namespace server_testing {

namespace {

std::int64_t SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

void BackendFixture::SetUp() {
    // Nothing is built for a skipped test, so a derived SetUp has to check IsSkipped before it
    // uses the server.
    if (const auto why = ScratchStore::SkipReason(GetParam())) {
        GTEST_SKIP() << *why;
    }
    store = std::make_unique<ScratchStore>(GetParam());
    std::filesystem::create_directories(store->Folder() / "levels");
    // Port 0 lets the system pick a free port, so test processes can run side by side. Start
    // learns the real number from the server.
    options = server::ServerOptions::Parse({"--listen", "127.0.0.1:0"});
    options.configDir = QUORVELL_CONTENT_DIR;
    options.levelsDir = store->Folder() / "levels";
    options.workerThreads = 4;
    options.store = store->Location();
    Start();
}

void BackendFixture::Start() {
    backend = std::make_unique<server::BackendServer>(
        options, [this] { return SystemMilliseconds() + clockOffset.load(); }, proofs);
    const std::uint16_t port = backend->Start();
    baseUrl = "http://127.0.0.1:" + std::to_string(port);
    client = std::make_unique<HttpTestClient>(baseUrl);
}

void BackendFixture::TearDown() {
    // The client goes first, then the server, and the store last, because the server works on the
    // store's files or schema until it stops. After a skip these are null and reset does nothing.
    client.reset();
    backend.reset();
    store.reset();
}

void BackendFixture::Restart(const std::function<void(server::ServerOptions&)>& change) {
    client.reset();
    backend.reset();
    // The change is made to the kept options, so later restarts see it too.
    change(options);
    Start();
}

void BackendFixture::UseProofVerifier(std::shared_ptr<services::LevelProofVerifier> verifier) {
    proofs = std::move(verifier);
    Restart([](server::ServerOptions&) {});
}

std::unique_ptr<server::BackendServer> BackendFixture::StartTwin(std::string& twinUrl) {
    // The clock callback holds this fixture and the twin uses its store, so the caller must
    // destroy the twin before TearDown.
    auto twin = std::make_unique<server::BackendServer>(
        options, [this] { return SystemMilliseconds() + clockOffset.load(); });
    twinUrl = "http://127.0.0.1:" + std::to_string(twin->Start());
    return twin;
}

Player BackendFixture::SignInAnonymously() {
    const HttpAnswer answer = client->Send("POST", "/v1/auth/anonymous");
    // EXPECT is used because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(answer.status, 200) << answer.text;
    return Player{answer.body["user"].value("userId", ""), answer.body.value("accessToken", ""),
                  answer.body.value("refreshToken", "")};
}

Player BackendFixture::SignInAdministrator() {
    Player admin = SignInAnonymously();
    // The role is written after the sign-in, so the access token was issued before the account
    // became an administrator.
    Seed(server::AccessRules::USERS, admin.userId,
         {{"name", "admin"}, {"signInMethod", "anonymous"}, {"role", 1}});
    return admin;
}

void BackendFixture::Seed(const std::string& collection, const std::string& id,
                          const nlohmann::json& data) {
    backend->Stores().Borrow()->Documents().Set(collection, id, data);
}

nlohmann::json BackendFixture::Stored(const std::string& collection, const std::string& id) {
    const auto found = backend->Stores().Borrow()->Documents().Get(collection, id);
    return found ? *found : nlohmann::json();
}

nlohmann::json BackendFixture::Snapshot() {
    nlohmann::json all = nlohmann::json::object();
    auto store = backend->Stores().Borrow();
    for (const char* collection :
         {server::AccessRules::USERS, server::AccessRules::LEVELS,
          server::AccessRules::TRAINING_LEVELS, server::AccessRules::DELETED_LEVELS,
          server::AccessRules::WITHDRAWN_LEVELS}) {
        services::QueryRequest every;
        every.collection = collection;
        // Starting from an object makes an empty collection appear as {} and not as null, which
        // keeps snapshots comparable.
        nlohmann::json documents = nlohmann::json::object();
        for (const auto& document : store->Documents().Query(every)) {
            documents[document.id] = document.data;
        }
        all[collection] = documents;
    }
    return all;
}

}  // namespace server_testing
