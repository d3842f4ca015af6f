/*
 * Tests three places where the server shares work or moves it to another thread: sign-ins
 * committed together, queued HTTP requests handed over as a batch, and SQLite's write-ahead log
 * copied back away from the writing connection. The first runs against the backend fixture, the
 * second drives an HttpServer with its own handlers over raw connections, and the third works on a
 * database file in a temporary folder. Each checks the result for the single request or row, so
 * that sharing the work may not mix up or lose any of it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/http_server.h"
#include "server/server_metrics.h"
#include "server/support/backend_fixture.h"
#include "server/support/raw_connection.h"
#include "server/wal_checkpointer.h"
#include "services/common/sqlite_database.h"

namespace {

using server_testing::BackendFixture;
using server_testing::HttpAnswer;
using server_testing::HttpTestClient;
using server_testing::RawConnection;

class SignInBatches : public BackendFixture {};
QUORVELL_ON_BOTH_STORES(SignInBatches);

// Many players signing in at once are answered in shared commits: each still gets an account
// and a session of their own, kept in the store.
TEST_P(SignInBatches, PlayersSigningInAtOnceEachGetTheirOwnLiveAccount) {
    constexpr int PLAYERS = 24;
    // Sized before the threads start, so each thread writes only its own element and needs no
    // lock; the answers are read after the joins.
    std::vector<HttpAnswer> answers(PLAYERS);
    std::vector<std::thread> players;
    for (int i = 0; i < PLAYERS; ++i) {
        players.emplace_back([&, i] {
            HttpTestClient client(BaseUrl());
            answers[static_cast<std::size_t>(i)] = client.Send("POST", "/v1/auth/anonymous", "");
        });
    }
    for (auto& player : players) {
        player.join();
    }
    // Sets drop duplicates, so a size of 24 at the end proves that no two players were given the
    // same account or token.
    std::set<std::string> users;
    std::set<std::string> tokens;
    for (const HttpAnswer& answer : answers) {
        ASSERT_EQ(answer.status, 200) << answer.text;
        const std::string userId = answer.body["user"]["userId"];
        const std::string token = answer.body["accessToken"];
        users.insert(userId);
        tokens.insert(token);
        // Asking with the token shows whose session it is: an answer that paired one player's id
        // with another's token would fail here.
        const HttpAnswer me = Client().Send("GET", "/v1/auth/me", "", token);
        ASSERT_EQ(me.status, 200) << me.text;
        EXPECT_EQ(me.body["user"]["userId"], userId);
    }
    EXPECT_EQ(users.size(), static_cast<std::size_t>(PLAYERS));
    EXPECT_EQ(tokens.size(), static_cast<std::size_t>(PLAYERS));
}

// Requests that join a batch, queued behind a slow one on the only worker, are answered
// together, each with its own answer; one found alone, and those that do not join, go to the
// handler one at a time.
TEST(HttpServerBatching, EachRequestOfABatchGetsItsOwnAnswer) {
    server::ServerMetrics metrics;
    server::HttpServer::Settings settings;
    settings.port = 0;
    // With a single worker, the blocked /hold request keeps the later ones waiting in the queue,
    // where they can be gathered into a batch.
    settings.workerThreads = 1;
    // The handlers use these locals by reference from the server's thread, so they are declared
    // before http and outlive it.
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    std::vector<std::size_t> batchSizes;
    server::HttpServer http(
        settings,
        [&](const server::ApiRequest& request) {
            if (request.path == "/hold") {
                std::unique_lock<std::mutex> lock(mutex);
                // Waiting gives up the mutex, so the test can set the flag; the predicate also
                // covers a release that comes before the worker gets here.
                changed.wait(lock, [&] { return released; });
            }
            if (request.path == "/join") {
                std::lock_guard<std::mutex> lock(mutex);
                // A joining request found alone arrives here and counts as a batch of one, which
                // keeps the total right however the requests are split.
                batchSizes.push_back(1);
                return server::ApiResponse::Json("{\"echo\":\"" + request.body + "\"}");
            }
            return server::ApiResponse::Json("{\"alone\":\"" + request.path + "\"}");
        },
        metrics,
        server::HttpServer::Batching{
            [](const server::ApiRequest& request) { return request.path == "/join"; },
            [&](const std::vector<server::ApiRequest>& requests) {
                // The answers carry no key, so their order is what ties each one to its request.
                std::vector<server::ApiResponse> answers;
                for (const auto& request : requests) {
                    answers.push_back(
                        server::ApiResponse::Json("{\"echo\":\"" + request.body + "\"}"));
                }
                std::lock_guard<std::mutex> lock(mutex);
                batchSizes.push_back(requests.size());
                return answers;
            }});
    const std::uint16_t port = http.Start();
    const auto request = [](const std::string& path, const std::string& body) {
        // Connection: close makes the server end the connection after its answer, which is what
        // ReceiveUntilClosed waits for.
        return "POST " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    RawConnection hold(port);
    hold.Send(request("/hold", ""));
    constexpr int JOINING = 6;
    std::vector<std::unique_ptr<RawConnection>> joining;
    for (int i = 0; i < JOINING; ++i) {
        joining.push_back(std::make_unique<RawConnection>(port));
        // Each body is different, from player0 to player5, so an answer sent to the wrong
        // connection is noticed.
        joining.back()->Send(request("/join", "player" + std::to_string(i)));
    }
    RawConnection alone(port);
    alone.Send(request("/other", ""));
    {
        // The flag is set under the mutex, so the change cannot slip in between the handler's
        // check and its going to sleep, which would lose the wake-up.
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    changed.notify_all();
    for (int i = 0; i < JOINING; ++i) {
        const std::string answer =
            joining[static_cast<std::size_t>(i)]->ReceiveUntilClosed(std::chrono::seconds(5));
        EXPECT_EQ(RawConnection::StatusOf(answer), 200);
        EXPECT_EQ(RawConnection::BodyOf(answer), "{\"echo\":\"player" + std::to_string(i) + "\"}");
    }
    EXPECT_EQ(RawConnection::BodyOf(alone.ReceiveUntilClosed(std::chrono::seconds(5))),
              "{\"alone\":\"/other\"}");
    EXPECT_EQ(RawConnection::BodyOf(hold.ReceiveUntilClosed(std::chrono::seconds(5))),
              "{\"alone\":\"/hold\"}");
    std::lock_guard<std::mutex> lock(mutex);
    std::size_t batched = 0;
    for (const std::size_t size : batchSizes) {
        batched += size;
    }
    // Only the sum is fixed: one batch of 6 and a split into 1 and 5 both give 6, while a request
    // lost or handled twice does not.
    EXPECT_EQ(batched, static_cast<std::size_t>(JOINING));
}

// A connection left to the checkpointer no longer copies the log back itself: the
// checkpointer's thread does, and every committed row stays readable.
TEST(WalCheckpointer, CopiesTheLogBackOffTheCommittingConnection) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorvell-checkpointer-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, as old rows would upset the
    // count.
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "store.db";
    // At more than a page each, 3000 commits write over 3000 pages to the log, well past the 1000
    // at which SQLite checkpoints by default.
    constexpr int ROWS = 3000;
    {
        // Declared before the writer, so at the end of the block the watched connection closes
        // first.
        server::WalCheckpointer checkpointer(file);
        services::SqliteDatabase writer(file);
        checkpointer.Watch(writer);
        writer.Execute("CREATE TABLE rows (id INTEGER PRIMARY KEY, body BLOB NOT NULL)");
        for (int i = 0; i < ROWS; ++i) {
            // One page and more per row, each in a commit of its own.
            writer.Execute("INSERT INTO rows (body) VALUES (zeroblob(4200))");
        }
        // The checkpoint happens on another thread and may lag behind the last insert, so the test
        // waits for the first one; the deadline turns a missing checkpoint into a failure instead
        // of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (checkpointer.Checkpoints() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        EXPECT_GT(checkpointer.Checkpoints(), 0);
    }
    // Opened once the writer and the checkpointer are gone, so the count comes from what the files
    // hold and not from a connection's own state.
    services::SqliteDatabase reader(file);
    auto& count = reader.Statement("SELECT count(*) FROM rows");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnText(0), std::to_string(ROWS));
    std::filesystem::remove_all(folder);
}

}  // namespace
