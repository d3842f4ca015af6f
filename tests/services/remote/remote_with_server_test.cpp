// The remote clients against the real game server, started in this process on loopback (built
// when the server is part of the build).
#ifdef QUORVELL_WITH_SERVER

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "server/backend_server.h"
#include "server/server_options.h"
#include "services/docdb/document_store.h"
#include "services/docdb/service_pump.h"
#include "services/http/http_client.h"
#include "services/remote/remote_backend.h"
#include "services/remote/remote_error.h"
#include "services/settings/temp_folder.h"

namespace {

using services::AuthUser;
using services::DocumentSnapshot;
using services::RemoteBackend;
using services::ServiceResult;
using services::ServiceResultOf;
using testing_support::ServicePump;
using testing_support::TempFolder;

// Each test gets a fixture of its own, so its server, database and temp folder start empty and
// nothing written by one test shows in another. The games are local to the test bodies and are
// gone before the server they talk to is destroyed.
class RemoteWithServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "levels");
        // Port 0 lets the system choose a free port, so runs side by side don't collide. The real
        // port is known only from what Start returns, which is why baseUrl is built after it.
        server::ServerOptions options = server::ServerOptions::Parse({"--listen", "127.0.0.1:0"});
        options.configDir = QUORVELL_CONTENT_DIR;
        options.levelsDir = folder.Path() / "levels";
        options.store =
            server::StoreLocation::Parse("sqlite:" + (folder.Path() / "server.db").string());
        backend = std::make_unique<server::BackendServer>(options);
        baseUrl = "http://127.0.0.1:" + std::to_string(backend->Start());
    }

    // A game on its own data folder, signed in anonymously with a record of its own.
    std::unique_ptr<RemoteBackend> Player(const std::string& name) {
        // The name picks the data folder. The same name given twice opens the same folder, and so
        // finds the sign-in kept there by the earlier game.
        std::filesystem::create_directories(folder.Path() / name);
        auto game = std::make_unique<RemoteBackend>(baseUrl, folder.Path() / name);
        // CurrentUser is asked only after WhenReady has completed. Asked sooner, a kept sign-in
        // could be missed and a second anonymous user made in its place.
        EXPECT_TRUE(ServicePump::Wait<ServiceResult>([&](auto done) {
                        game->Auth().WhenReady(done);
                    }).IsSucceeded());
        if (!game->Auth().CurrentUser()) {
            const auto signedIn = ServicePump::Wait<ServiceResultOf<AuthUser>>(
                [&](auto done) { game->Auth().SignInAnonymously(done); });
            EXPECT_TRUE(signedIn.IsSucceeded()) << signedIn.Error().FullText();
        }
        return game;
    }

    // Turns an asynchronous call into a blocking one: start receives the completion to hand to the
    // service, and the result given to that completion is returned.
    static ServiceResult Wait(const std::function<void(services::Completion)>& start) {
        return ServicePump::Wait<ServiceResult>(start);
    }
    static nlohmann::json Read(RemoteBackend& game, const std::string& collection,
                               const std::string& id) {
        const auto read = ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>(
            [&](auto done) { game.Documents().Collection(collection).Document(id).Get(done); });
        EXPECT_TRUE(read.IsSucceeded()) << read.Error().FullText();
        // A failed read is recorded as a test failure and gives a null JSON value, since ASSERT
        // macros can't be used in a function that returns a value.
        return read.IsSucceeded() ? read.Value().Data() : nlohmann::json();
    }

    // Declared first so that it is destroyed last: the server's database and levels lie in this
    // folder while the backend is still alive.
    TempFolder folder;
    std::unique_ptr<server::BackendServer> backend;
    std::string baseUrl;
};

TEST_F(RemoteWithServerTest, CheckTwoPlayersOfOneLevelBothCountTheirResults) {
    auto author = Player("author");
    auto winner = Player("winner");
    auto loser = Player("loser");
    const std::string authorId = author->Auth().CurrentUser()->userId;
    // The refusal at the end means something only if the players really are different users.
    ASSERT_NE(winner->Auth().CurrentUser()->userId, loser->Auth().CurrentUser()->userId);

    const auto level = author->Documents().Collection("levels").Document("1");
    ASSERT_TRUE(Wait([&](auto done) {
                    level.Set(nlohmann::json{{"author", authorId},
                                             {"title", "Rings"},
                                             {"winnings", 0},
                                             {"fails", 0}},
                              done);
                }).IsSucceeded());

    // A landing raises the winnings by one; a loss writes the fails read plus one.
    ASSERT_TRUE(Wait([&](auto done) {
                    winner->Documents().Collection("levels").Document("1").Increment("winnings", 1,
                                                                                     done);
                }).IsSucceeded());
    // The loser reads 0 and writes 1. Update names the one field, so the winnings raised just
    // before must still be 1 afterwards.
    const int fails = Read(*loser, "levels", "1")["fails"].get<int>();
    const ServiceResult lost = Wait([&](auto done) {
        loser->Documents().Collection("levels").Document("1").Update("fails", fails + 1, done);
    });
    ASSERT_TRUE(lost.IsSucceeded()) << lost.Error().FullText();

    // Read through the author's client, which wrote neither counter, so the values have to come
    // from the server.
    const nlohmann::json stored = Read(*author, "levels", "1");
    EXPECT_EQ(stored["winnings"], 1);
    EXPECT_EQ(stored["fails"], 1);
    EXPECT_EQ(stored["title"], "Rings");

    // A player may change no more than the counters of another's level.
    const ServiceResult renamed = Wait([&](auto done) {
        loser->Documents().Collection("levels").Document("1").Update("title", "Mine", done);
    });
    ASSERT_TRUE(renamed.IsFailed());
    // The SERVER domain with HTTP's 403 (Forbidden) shows that the request was answered and
    // refused, not lost on the way.
    EXPECT_EQ(renamed.Error().Domain(), services::RemoteError::SERVER);
    EXPECT_EQ(renamed.Error().Code(), 403);
}

TEST_F(RemoteWithServerTest, CheckTheRecordAndTheSignInOutliveTheGame) {
    std::string userId;
    {
        // The inner scope ends the first game before the second opens the same folder. The server
        // runs on throughout, so only the client is restarted.
        auto game = Player("pilot");
        userId = game->Auth().CurrentUser()->userId;
        ASSERT_TRUE(Wait([&](auto done) {
                        game->Documents().Collection("users").Document(userId).Set(
                            nlohmann::json{{"money", 150}, {"signInMethod", "anonymous"}}, done);
                    }).IsSucceeded());
    }
    auto again = Player("pilot");
    ASSERT_TRUE(again->Auth().CurrentUser().has_value());
    EXPECT_EQ(again->Auth().CurrentUser()->userId, userId);
    EXPECT_EQ(Read(*again, "users", userId)["money"], 150);
}

TEST_F(RemoteWithServerTest, CheckTheConfigurationComesFromTheServer) {
    engine::MainThreadQueue queue;
    // No player is signed in here: the configuration must be served to a plain HTTP request.
    services::HttpClient client(queue, services::HttpClient::Options{});
    std::optional<services::HttpResult> result;
    client.Get(RemoteBackend::ConfigBase(baseUrl) + "/data.json",
               [&](const services::HttpResult& r) { result = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The callback runs from the queue, so the loop has to drain it for result to be filled. After
    // ten seconds the loop gives up and the next assertion fails, instead of the test hanging.
    while (!result && std::chrono::steady_clock::now() < deadline) {
        queue.Drain();
    }
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->Succeeded()) << result->error;
    EXPECT_TRUE(nlohmann::json::parse(result->body).is_object());
}

}  // namespace

#endif  // QUORVELL_WITH_SERVER
