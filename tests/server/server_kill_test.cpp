// A quorvell-server process killed with SIGKILL while players raise a level's counter at the
// same time, then started again on the same store: every increment it acknowledged is kept.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/support/backend_fixture.h"
#include "server/support/http_test_client.h"
#include "server/support/scratch_store.h"

namespace {

using server_testing::HttpAnswer;
using server_testing::HttpTestClient;
using server_testing::ScratchStore;
using server_testing::StoreKind;

// Each run is one kill and one restart on the same store, so the counter keeps growing from run to
// run.
constexpr int RUNS = 30;
constexpr int PLAYERS = 4;
const std::string COUNTER_PATH = "/v1/documents/levels/1";

// One quorvell-server process on an ephemeral loopback port; killed at the end if still alive.
class ServerProcess {
public:
    // Returns only once the server has printed its port, so a constructed object can be sent
    // requests at once.
    ServerProcess(const std::string& store, const std::filesystem::path& levels) {
        int out[2];
        // Close-on-exec keeps the pipe's own descriptors out of the server. The copy that dup2
        // makes on standard output does not inherit the flag and stays open.
        if (::pipe2(out, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        pid = ::fork();
        // The child only redirects its output and executes the server, as little else is allowed
        // between fork and exec when the parent may have threads.
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::execl(QUORVELL_SERVER_BINARY, QUORVELL_SERVER_BINARY, "--listen", "127.0.0.1:0",
                    "--store", store.c_str(), "--config-dir", QUORVELL_CONTENT_DIR, "--levels-dir",
                    levels.c_str(), "--workers", "4", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // With the parent's write end closed, the server holds the last one, so its death shows up
        // here as end of file.
        output = out[0];
        port = ReadPort();
    }
    ~ServerProcess() {
        Kill();
        ::close(output);
    }
    // A copy would kill the same process and close the same descriptor a second time.
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Waiting for the child means the process is really gone when this returns, so the next server
    // does not share the store with it. Setting pid to -1 makes a second call, such as the
    // destructor's, do nothing; the check matters because kill with -1 signals a whole set of
    // processes.
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + port; }

private:
    // The port of the "serving ... on http://127.0.0.1:PORT" line the server prints.
    std::string ReadPort() {
        // Output is gathered across reads, since one read may end in the middle of the line.
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const size_t line = text.find("serving");
            // Waits for the line's end as well, or a port such as 40213 might be taken as 402.
            if (line != std::string::npos && text.find('\n', line) != std::string::npos) {
                const size_t end = text.find('\n', line);
                // The last colon before the line's end is the one in front of the port, past those
                // in the URL's scheme and the rest of the line.
                const size_t colon = text.rfind(':', end);
                return text.substr(colon + 1, end - colon - 1);
            }
            pollfd wait{output, POLLIN, 0};
            // Waits a second at most, so the deadline is still checked while the server prints
            // nothing.
            if (::poll(&wait, 1, 1000) > 0) {
                char buffer[512];
                const ssize_t n = ::read(output, buffer, sizeof buffer);
                // End of file means the server has exited; what it printed so far goes into the
                // exception.
                if (n <= 0) {
                    break;
                }
                text.append(buffer, static_cast<size_t>(n));
            }
        }
        throw std::runtime_error("quorvell-server did not start: " + text);
    }

    pid_t pid = -1;
    int output = -1;
    std::string port;
};

std::string StoreArgument(const server::StoreLocation& location) {
    return location.kind == server::StoreLocation::Kind::Sqlite
               ? "sqlite:" + location.sqliteFile.string()
               : location.postgresUrl;
}

long long Counter(HttpTestClient& client, const std::string& token) {
    const HttpAnswer answer = client.Send("GET", COUNTER_PATH, "", token);
    EXPECT_EQ(answer.status, 200) << answer.text;
    return answer.body["data"].value("winnings", 0LL);  // no field yet: none counted
}

class ServerKillTest : public testing::TestWithParam<StoreKind> {};

TEST_P(ServerKillTest, EveryAcknowledgedIncrementSurvivesAKillDuringConcurrentIncrements) {
    if (const auto why = ScratchStore::SkipReason(GetParam())) {
        GTEST_SKIP() << *why;
    }
    // Declared before the server, so it is destroyed after it and outlives the process that uses
    // it.
    ScratchStore store(GetParam());
    const std::string location = StoreArgument(store.Location());
    // An empty store is filled from this folder at the first start. Level 1 has to exist, since an
    // increment of a missing document is answered 404; later starts find levels and leave the
    // counter alone.
    const std::filesystem::path levels = std::filesystem::path(QUORVELL_CONTENT_DIR) / "levels";
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> killAfterMs(5, 120);

    auto server = std::make_unique<ServerProcess>(location, levels);
    std::vector<std::string> tokens;
    {
        HttpTestClient client(server->BaseUrl());
        for (int i = 0; i < PLAYERS; ++i) {
            const HttpAnswer answer = client.Send("POST", "/v1/auth/anonymous");
            ASSERT_EQ(answer.status, 200) << answer.text;
            // The tokens are fetched once and used after each restart, so sign-ins have to outlast
            // the kill too.
            tokens.push_back(answer.body.value("accessToken", ""));
        }
    }
    long long totalAcknowledged = 0;
    for (int run = 0; run < RUNS; ++run) {
        long long before = 0;
        {
            HttpTestClient client(server->BaseUrl());
            before = Counter(client, tokens[0]);
        }
        std::atomic<bool> stop{false};
        // Each thread writes only its own slot and the slots are read after the joins, so no lock
        // is needed.
        std::vector<std::vector<long long>> acknowledged(PLAYERS);
        std::vector<long long> sent(PLAYERS, 0);
        std::vector<std::thread> players;
        for (int p = 0; p < PLAYERS; ++p) {
            players.emplace_back([&, p] {
                HttpTestClient client(server->BaseUrl());
                // Bounded: the kill ends the loop long before this many requests.
                for (int i = 0; i < 100000 && !stop.load(); ++i) {
                    // Counted before sending, because the kill may fall between the store's write
                    // and the answer. Such an increment may be kept without having been
                    // acknowledged.
                    ++sent[p];
                    const HttpAnswer answer =
                        client.Send("POST", COUNTER_PATH + "/increment",
                                    R"({"field": "winnings", "by": 1})", tokens[p]);
                    if (answer.status == 0) {
                        return;  // the server is gone
                    }
                    if (answer.status == 200) {
                        acknowledged[p].push_back(answer.body.value("value", -1LL));
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        // The kill comes before the stop flag so that it strikes while requests are under way. The
        // joins come before the server is replaced, since the threads read that pointer.
        server->Kill();
        stop = true;
        for (auto& player : players) {
            player.join();
        }
        server = std::make_unique<ServerProcess>(location, levels);
        HttpTestClient client(server->BaseUrl());
        const long long after = Counter(client, tokens[0]);

        std::set<long long> values;
        long long count = 0;
        long long attempts = 0;
        for (int p = 0; p < PLAYERS; ++p) {
            values.insert(acknowledged[p].begin(), acknowledged[p].end());
            count += static_cast<long long>(acknowledged[p].size());
            attempts += sent[p];
        }
        totalAcknowledged += count;
        // Two increments that read the same old total would both answer, say, 7. The set would
        // then hold one value for two acknowledgements.
        ASSERT_EQ(values.size(), static_cast<size_t>(count))
            << "run " << run << ": two answers gave one value";
        // With 10 before, 5 acknowledged and 7 sent, the counter must now be from 15 to 17: less
        // means a lost increment, more means one applied twice.
        ASSERT_GE(after, before + count) << "run " << run << ": acknowledged increments lost";
        ASSERT_LE(after, before + attempts) << "run " << run;
        if (!values.empty()) {
            ASSERT_LE(*values.rbegin(), after) << "run " << run;
            ASSERT_GT(*values.begin(), before) << "run " << run;
        }
    }
    // Without acknowledgements the checks above would pass while proving nothing.
    EXPECT_GT(totalAcknowledged, 0) << "no increment was acknowledged before the kills";
    std::cout << totalAcknowledged << " acknowledged increments kept over " << RUNS << " kills\n";
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerKillTest,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         server_testing::StoreName);

}  // namespace
