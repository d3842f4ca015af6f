// The leaderboard's query ranks every player who signed in with an account by medals, highest
// first, whichever way they sign in, at most 100: on the embedded store and on the game server
// (started in this process on loopback when the server is built) over SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "game/menus/leaderboard.h"
#include "services/docdb/embedded_document_store.h"
#include "services/docdb/query_snapshot.h"
#include "services/settings/temp_folder.h"
#ifdef QUORVELL_WITH_SERVER
#include "server/backend_server.h"
#include "server/server_options.h"
#include "server/support/scratch_store.h"
#include "services/remote/remote_backend.h"
#endif

namespace {

using nlohmann::json;

struct Player {
    std::string id;
    std::string signInMethod;
    int medals;
};

// Answers wait in the main thread queue, so the waiting thread has to drain it itself or the
// callbacks would not run. The condition is asked once more at the end, so an answer arriving in
// the last round still counts. After 30 seconds without success the result is false.
bool Pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::Main().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Where the players are stored and the query runs.
class Board {
public:
    virtual ~Board() = default;
    // Must return only when the players are stored, because the tests run the query straight
    // afterwards.
    virtual void Seed(const std::vector<Player>& players) = 0;
    virtual services::DocumentStore& Store() = 0;
};

class EmbeddedBoard : public Board {
public:
    EmbeddedBoard() : store(folder.Path() / "quorvell.db") {}
    void Seed(const std::vector<Player>& players) override {
        int written = 0;
        for (const Player& player : players) {
            store.SetDocument(store.Collection("users").Document(player.id),
                              {{"name", player.id},
                               {"signInMethod", player.signInMethod},
                               {"medalsTotal", player.medals}},
                              [&](const services::ServiceResult& result) {
                                  // The count goes up on a failed write too, so the failure is
                                  // reported at once and does not also cost the full wait.
                                  EXPECT_TRUE(result.IsSucceeded());
                                  ++written;
                              });
        }
        // The callbacks hold references to the local counter, so Seed has to wait for them before
        // it returns.
        ASSERT_TRUE(Pump([&] { return written == static_cast<int>(players.size()); }));
    }
    services::DocumentStore& Store() override { return store; }

private:
    // Declared before the store because members are destroyed in reverse order: the database is
    // closed before its folder goes.
    testing_support::TempFolder folder;
    services::EmbeddedDocumentStore store;
};

#ifdef QUORVELL_WITH_SERVER
class ServerBoard : public Board {
public:
    explicit ServerBoard(server_testing::StoreKind kind) : scratch(kind) {
        // Port 0 lets the system pick a free port. Start returns the one chosen, and the address
        // for the client is built from it.
        server::ServerOptions options = server::ServerOptions::Parse({"--listen", "127.0.0.1:0"});
        options.configDir = QUORVELL_CONTENT_DIR;
        options.levelsDir = folder.Path();
        options.store = scratch.Location();
        backend = std::make_unique<server::BackendServer>(options);
        const std::string url = "http://127.0.0.1:" + std::to_string(backend->Start());
        game = std::make_unique<services::RemoteBackend>(url, folder.Path() / "player");
        bool signedIn = false;
        game->Auth().SignInAnonymously(
            [&](const services::ServiceResultOf<services::AuthUser>& result) {
                EXPECT_TRUE(result.IsSucceeded()) << result.Error().FullText();
                signedIn = true;
            });
        // An expectation and not an assertion, since GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(Pump([&] { return signedIn; }));
    }
    ~ServerBoard() override {
        // The client goes first, while the server it talks to is still running.
        game.reset();
        backend->Stop();
    }
    void Seed(const std::vector<Player>& players) override {
        // Writes through the server's own store and not through the signed-in client, so records
        // can be made under ids that are not the client's. The writes take no callback, so there
        // is nothing to pump for.
        auto store = backend->Stores().Borrow();
        for (const Player& player : players) {
            store->Documents().Set("users", player.id,
                                   {{"name", player.id},
                                    {"signInMethod", player.signInMethod},
                                    {"medalsTotal", player.medals}});
        }
    }
    services::DocumentStore& Store() override { return game->Documents(); }

private:
    // The order matters at destruction: the server goes before the scratch store it runs on, and
    // the folder used by both server and client goes last.
    testing_support::TempFolder folder;
    server_testing::ScratchStore scratch;
    std::unique_ptr<server::BackendServer> backend;
    std::unique_ptr<services::RemoteBackend> game;
};
#endif

// The names choose the board in SetUp and also become the test name suffixes, so they may hold
// only letters, digits and underscores.
std::vector<std::string> StoreNames() {
#ifdef QUORVELL_WITH_SERVER
    return {"embedded", "server", "postgres"};
#else
    return {"embedded"};
#endif
}

class LeaderboardStoresTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
#ifdef QUORVELL_WITH_SERVER
        if (GetParam() == "server" || GetParam() == "postgres") {
            const auto kind = GetParam() == "server" ? server_testing::StoreKind::Sqlite
                                                     : server_testing::StoreKind::Postgres;
            // A skip in SetUp returns at once and keeps the test body from running, so the board
            // left null here is not used.
            if (const auto reason = server_testing::ScratchStore::SkipReason(kind)) {
                GTEST_SKIP() << *reason;
            }
            board = std::make_unique<ServerBoard>(kind);
            return;
        }
#endif
        board = std::make_unique<EmbeddedBoard>();
    }

    // The ids the leaderboard lists, in its order, and their medals.
    std::vector<std::pair<std::string, int>> Ranked() {
        std::vector<std::pair<std::string, int>> rows;
        bool done = false;
        // Runs the query the game's own leaderboard builds, so a change to its filter, order or
        // limit shows up in these tests.
        Leaderboard::BoardQuery(board->Store(), "users")
            .Get([&](const services::ServiceResultOf<services::QuerySnapshot>& result) {
                EXPECT_TRUE(result.IsSucceeded()) << result.Error().FullText();
                if (result.IsSucceeded()) {
                    for (const auto& document : result.Value()) {
                        // A record without medals gives -1, which matches none of the expected
                        // rows.
                        rows.emplace_back(document.Id(), document.Data().value("medalsTotal", -1));
                    }
                }
                // Set on failure as well, so a refused query ends the wait with its error text
                // instead of running into the time limit.
                done = true;
            });
        EXPECT_TRUE(Pump([&] { return done; }));
        return rows;
    }

    std::unique_ptr<Board> board;
};

TEST_P(LeaderboardStoresTest, CheckPlayersRankByMedalsWhicheverWayTheySignIn) {
    // Seeded out of rank order, with the guest holding the most medals, so neither insertion order
    // nor a missing guest filter could give the expected list.
    board->Seed({{"mail-5", "emailAndPassword", 5},
                 {"platform-100", "playGames", 100},
                 {"guest-900", "anonymous", 900},
                 {"mail-40", "emailAndPassword", 40}});
    const std::vector<std::pair<std::string, int>> expected = {
        {"platform-100", 100}, {"mail-40", 40}, {"mail-5", 5}};
    EXPECT_EQ(Ranked(), expected);
}

TEST_P(LeaderboardStoresTest, CheckOnlyTheHundredBestOfManyPlayersAreListed) {
    // 100 email players with few medals must not push out the platform players with many.
    std::vector<Player> players;
    for (int i = 0; i < 100; ++i) {
        players.push_back({"mail-" + std::to_string(i), "emailAndPassword", i});
    }
    for (int i = 0; i < 50; ++i) {
        players.push_back({"platform-" + std::to_string(i), "playGames", 200 + i});
    }
    // With 1000 medals and more these would fill the first ten ranks if guests were counted.
    for (int i = 0; i < 10; ++i) {
        players.push_back({"guest-" + std::to_string(i), "anonymous", 1000 + i});
    }
    board->Seed(players);
    const auto rows = Ranked();
    // 150 players qualify and 100 fit: the 50 platform players with 249 down to 200 medals, then
    // the email players with 99 down to 50. Rows 49 and 50 are the seam between the two groups.
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front(), (std::pair<std::string, int>{"platform-49", 249}));
    EXPECT_EQ(rows[49], (std::pair<std::string, int>{"platform-0", 200}));
    EXPECT_EQ(rows[50], (std::pair<std::string, int>{"mail-99", 99}));
    EXPECT_EQ(rows.back(), (std::pair<std::string, int>{"mail-50", 50}));
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i - 1].second, rows[i].second) << "at rank " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardStoresTest, ::testing::ValuesIn(StoreNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
