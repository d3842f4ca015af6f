/*
 * Exercises an asynchronous HTTP client against a loopback server: how it sorts results into
 * success, HTTP error and connection error, and when and where it delivers them. A request is
 * started with Get, and its result is posted to a main-thread queue; the callback runs when the
 * test drains that queue. Most tests give the client a queue of their own, so they can hold a
 * delivery back and look at the state before it. The later tests cover order, threads and what
 * destroying the client does to requests that are waiting, running or already posted.
 */
#include "services/http/http_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "services/http/loopback_http_server.h"

namespace {

using services::HttpClient;
using services::HttpResult;
using testing_support::LoopbackHttpServer;

// Drains `queue` (as the frame loop does) until `done` or a timeout.
bool DrainUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    // The steady clock is not moved by changes of the system time, so the timeout keeps its
    // length.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Draining comes before the check, so a result delivered in this pass ends the wait at
        // once.
        queue.Drain();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// One GET through a client on its own queue; returns the delivered result.
HttpResult Fetch(const std::string& url) {
    // Declared before the client and therefore destroyed after it, so the queue the client posts
    // to outlives it.
    engine::MainThreadQueue queue;
    HttpClient client(queue, HttpClient::Options{});
    std::optional<HttpResult> result;
    client.Get(url, [&](const HttpResult& r) { result = r; });
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return one. After a timeout the caller gets a default HttpResult and its own checks
    // fail too.
    EXPECT_TRUE(DrainUntil(queue, [&] { return result.has_value(); })) << url;
    return result.value_or(HttpResult{});
}

TEST(HttpClientTest, CanGetABodyOverLoopback) {
    LoopbackHttpServer server;
    server.Serve("/data.json", R"({"main":{}})");
    const HttpResult result = Fetch(server.Url("/data.json"));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"main":{}})");
    EXPECT_TRUE(result.error.empty());
    // One Get may cause one request, with no silent repeat.
    EXPECT_EQ(server.Requests("/data.json"), 1);
}

TEST(HttpClientTest, CheckNotFoundIsAnHttpErrorWithCodeAndText) {
    LoopbackHttpServer server;  // no route: the server answers 404 Not Found
    const HttpResult result = Fetch(server.Url("/data.json"));
    EXPECT_TRUE(result.IsHttpError());
    EXPECT_FALSE(result.IsConnectionError());
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.statusText, "Not Found");
    // For an HTTP error the error text is the status line itself, while statusText holds the
    // reason alone.
    EXPECT_EQ(result.error, "HTTP/1.1 404 Not Found");
}

TEST(HttpClientTest, CheckServerErrorIsAnHttpErrorKeepingTheBody) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route;
    route.status = 500;
    route.reason = "Internal Server Error";
    route.body = "database down";
    server.Serve("/localization.json", route);
    const HttpResult result = Fetch(server.Url("/localization.json"));
    EXPECT_TRUE(result.IsHttpError());
    EXPECT_EQ(result.status, 500);
    EXPECT_EQ(result.statusText, "Internal Server Error");
    // The body of an error answer is kept, so a caller can still show or log what the server said.
    EXPECT_EQ(result.body, "database down");
    EXPECT_NE(result.error.find("500"), std::string::npos);
}

TEST(HttpClientTest, CheckStatusWithoutReasonGetsTheStandardText) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route;
    route.status = 503;
    // The status line arrives without a reason, so "Service Unavailable" below has to be derived
    // from the code 503.
    route.reason = "";
    server.Serve("/x", route);
    const HttpResult result = Fetch(server.Url("/x"));
    EXPECT_TRUE(result.IsHttpError());
    EXPECT_EQ(result.status, 503);
    EXPECT_EQ(result.statusText, "Service Unavailable");
}

TEST(HttpClientTest, CheckRefusedConnectionIsAConnectionErrorWithCurlsText) {
    const uint16_t port = LoopbackHttpServer::UnusedPort();
    const HttpResult result = Fetch("http://127.0.0.1:" + std::to_string(port) + "/data.json");
    EXPECT_TRUE(result.IsConnectionError());
    // Status 0 stands for no HTTP answer at all, which sets this apart from an error the server
    // reported.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.body.empty());
    EXPECT_NE(result.error.find("connect"), std::string::npos) << result.error;
}

TEST(HttpClientTest, CheckAnUnsupportedSchemeIsAConnectionError) {
    const HttpResult result = Fetch("gopher://127.0.0.1/");
    EXPECT_TRUE(result.IsConnectionError());
    EXPECT_FALSE(result.error.empty());
}

TEST(HttpClientTest, CanReadAFileUrl) {
    // The process id keeps test processes that run at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("quorvell-http-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the content is written
    // out before the fetch reads it.
    std::ofstream(path) << R"({"t":{}})";
    const HttpResult result = Fetch("file://" + path.string());
    // Fetch has waited for the result, so the file is no longer needed when it is removed.
    std::filesystem::remove(path);
    EXPECT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(result.body, R"({"t":{}})");
    // A file has no HTTP status, so a result can succeed with status 0; code that tests for 200
    // would take this for a failure.
    EXPECT_EQ(result.status, 0);
}

TEST(HttpClientTest, CheckAMissingFileIsAConnectionError) {
    const HttpResult result = Fetch("file:///nonexistent/quorvell/data.json");
    EXPECT_TRUE(result.IsConnectionError());
    // The message has to name the path, as there is no status to explain the failure.
    EXPECT_NE(result.error.find("/nonexistent/quorvell/data.json"), std::string::npos)
        << result.error;
}

TEST(HttpClientTest, CheckABodyThatIsNotJsonIsStillDeliveredAsText) {
    // The client does not judge the body; the parser of the caller does (tests/game/core).
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route;
    route.body = "<html>maintenance</html>";
    route.contentType = "text/html";
    server.Serve("/data.json", route);
    const HttpResult result = Fetch(server.Url("/data.json"));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.body, "<html>maintenance</html>");
}

TEST(HttpClientTest, CheckTheResultIsNeverDeliveredInsideGet) {
    LoopbackHttpServer server;
    server.Serve("/a", "A");
    engine::MainThreadQueue queue;
    HttpClient client(queue, HttpClient::Options{});
    bool called = false;
    client.Get(server.Url("/a"), [&](const HttpResult&) { called = true; });
    EXPECT_FALSE(called);
    // Even once the worker has finished, nothing runs until the queue is drained.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits by watching Pending() and does not drain, which would run the callback and spoil the
    // check that follows.
    while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
    // Drain reports how many actions it ran: the one delivery.
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_TRUE(called);
}

TEST(HttpClientTest, CheckResultsArriveInRequestOrderOnTheDrainingThread) {
    LoopbackHttpServer server;
    server.Serve("/1", "one");
    server.Serve("/2", "two");
    server.Serve("/3", "three");
    engine::MainThreadQueue queue;
    HttpClient client(queue, HttpClient::Options{});
    std::vector<std::string> bodies;
    const auto mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    for (const char* path : {"/1", "/2", "/3"}) {
        // The callback touches `bodies` without a lock, which holds because it runs inside Drain
        // on this thread; the flag below checks just that.
        client.Get(server.Url(path), [&](const HttpResult& r) {
            bodies.push_back(r.body);
            // Combined with its earlier value, so one delivery on a wrong thread keeps the flag
            // false to the end.
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });
    }
    ASSERT_TRUE(DrainUntil(queue, [&] { return bodies.size() == 3; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(onMainThread);
}

TEST(HttpClientTest, CanDeliverThroughTheApplicationQueue) {
    LoopbackHttpServer server;
    server.Serve("/main", "main");
    HttpClient client;  // posts to engine::MainThreadQueue::Main()
    std::optional<HttpResult> result;
    client.Get(server.Url("/main"), [&](const HttpResult& r) { result = r; });
    // This queue belongs to the whole process, unlike the local ones in the other tests, and is
    // where a client made without arguments delivers.
    ASSERT_TRUE(DrainUntil(engine::MainThreadQueue::Main(), [&] { return result.has_value(); }));
    EXPECT_EQ(result->body, "main");
}

TEST(HttpClientTest, CheckAnEmptyCompletionIsSkipped) {
    LoopbackHttpServer server;
    server.Serve("/a", "A");
    engine::MainThreadQueue queue;
    HttpClient client(queue, HttpClient::Options{});
    client.Get(server.Url("/a"), nullptr);
    // With no callback there is nothing to observe, so the end is read from the counters: no
    // request in flight and nothing left in the queue. Calling an empty std::function would throw,
    // and the exception would surface in Drain.
    ASSERT_TRUE(DrainUntil(queue, [&] { return client.InFlight() == 0 && queue.Pending() == 0; }));
}

TEST(HttpClientTest, CheckDestructionAbandonsPendingRequestsPromptly) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route slow;
    slow.body = "late";
    // Four times the 5 seconds allowed below, so a destructor that waited for the answer would
    // fail the test.
    slow.delay = std::chrono::seconds(20);
    server.Serve("/slow", slow);
    engine::MainThreadQueue queue;
    int calls = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        HttpClient client(queue, HttpClient::Options{});
        client.Get(server.Url("/slow"), [&](const HttpResult&) { ++calls; });
        client.Get(server.Url("/slow"), [&](const HttpResult&) { ++calls; });
        // Let the first transfer start and wait on the server.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.Requests("/slow") == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Two requests were made but one has reached the server, so the client sends them one at a
        // time. Its destruction therefore meets both a running transfer and one still waiting.
        EXPECT_EQ(server.Requests("/slow"), 1);
    }
    // Measured after the closing brace, so the time includes the client's destructor.
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    // Drained once more because a delivery posted late would otherwise go unnoticed.
    queue.Drain();
    EXPECT_EQ(calls, 0);
}

TEST(HttpClientTest, CheckNoCallbackRunsAfterDestructionEvenWhenAlreadyPosted) {
    LoopbackHttpServer server;
    server.Serve("/a", "A");
    engine::MainThreadQueue queue;
    // Lives outside the block, so the callback's reference would still be valid if it did run
    // after the client is gone.
    bool called = false;
    {
        HttpClient client(queue, HttpClient::Options{});
        client.Get(server.Url("/a"), [&](const HttpResult&) { called = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Makes sure the delivery is already in the queue when the block ends; otherwise the test
        // would repeat the case of an unfinished request.
        ASSERT_EQ(queue.Pending(), 1u);
    }
    queue.Drain();  // the posted delivery runs, but finds its client gone
    EXPECT_FALSE(called);
}

TEST(HttpClientTest, CheckABodyOverTheLimitIsAConnectionError) {
    LoopbackHttpServer server;
    server.Serve("/big", std::string(5000, 'x'));
    engine::MainThreadQueue queue;
    HttpClient::Options options;
    // The body of 5000 bytes is five times this cap. The result has to be a connection error even
    // though the server answered, and its text has to name the limit.
    options.maxBodyBytes = 1000;
    HttpClient client(queue, options);
    std::optional<HttpResult> result;
    client.Get(server.Url("/big"), [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(DrainUntil(queue, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->IsConnectionError());
    EXPECT_NE(result->error.find("larger than 1000"), std::string::npos) << result->error;
}

}  // namespace
