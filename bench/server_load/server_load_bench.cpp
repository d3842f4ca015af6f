// The server's load run on loopback, bounded in requests and time:
// - a level-document GET at 64 keep-alive connections, requests per second and p50/p99
//   latency, beside nginx serving the same body as a static file in the same run;
// - anonymous sign-ins per second of a server limited to one network and one worker thread;
// - the leaderboard query over 100,000 and 1,000,000 players, p50 and p99 of 300 queries;
// - 1,000 players at once, each on its own connection, writing their record, raising a level's
//   counter and reading a level (the store's locks under many writers).
// Run: quorvell_server_load --help.

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/backend_server.h"
#include "server/http_server.h"
#include "server/server_options.h"

// POSIX leaves it to the program to declare environ; StaticServer hands it to posix_spawn so that
// nginx inherits this process's environment.
extern char** environ;

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The defaults hold for each option that main does not find on the command line. The --help text
// repeats them by hand, so a change here needs the same change there.
struct Settings {
    std::string store;  // "" for a fresh SQLite file
    // An upper bound shared by all connections of a figure, not a count per connection: with
    // 20,000 requests and 64 connections each client makes about 312 calls. The figure ends at
    // this bound or at `seconds`, whichever comes first.
    std::size_t requests = 20000;
    double seconds = 10;
    std::vector<int> players{100000, 1000000};
    std::size_t boardQueries = 300;
    int connections = 64;
    int clients = 1000;
    std::vector<std::string> only;  // the figures to run; empty: all of them
    std::vector<int> serverCpus;    // cores the servers (and nginx) run on; empty: any

    bool Runs(const std::string& figure) const {
        return only.empty() || std::find(only.begin(), only.end(), figure) != only.end();
    }
};

// A response with a status other than 200 counts in both `answered` and `failed`, a call that
// threw only in `failed`. Of 100 calls with 5 error statuses and 2 broken connections, 98 are
// answered and 7 failed. Latencies and rate cover the answered ones.
struct Figures {
    std::size_t answered = 0;
    std::size_t failed = 0;
    double perSecond = 0;
    double p50 = 0;  // milliseconds
    double p99 = 0;
};

// An empty token sends no Authorization header. The body goes out only with methods other than
// GET.
struct Call {
    http::verb method;
    std::string target;
    std::string body;
    std::string token;
};

// `connections` clients, each on its own keep-alive connection, share at most `requests`
// calls within `seconds`; client c's n-th call is callOf(c, n).
Figures Load(std::uint16_t port, const std::function<Call(int, std::size_t)>& callOf,
             int connections, std::size_t requests, double seconds) {
    // Each client draws a ticket from `issued` before a call. fetch_add returns the old value, so
    // exactly the tickets 0 to requests - 1 lead to a call, however the clients interleave.
    // Clients past the bound still raise the counter, so it must not be read as the number of
    // calls made.
    std::atomic<std::size_t> issued{0};
    std::atomic<std::size_t> failed{0};
    std::mutex merge;
    std::vector<double> latencies;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c) {
        // `c` is captured by value because the loop changes it while the thread runs. The rest is
        // captured by reference, which holds because every client is joined before Load returns.
        clients.emplace_back([&, c] {
            // Each client has its own context and makes only blocking calls, so nothing has to run
            // the context and clients share no connection state.
            net::io_context context;
            std::optional<beast::tcp_stream> stream;
            // Beast may read past the end of one response and keep the extra bytes in the buffer,
            // so it has to live across the calls of a connection instead of being made anew for
            // each.
            beast::flat_buffer buffer;
            std::vector<double> mine;
            for (std::size_t n = 0; Clock::now() < deadline && issued.fetch_add(1) < requests;
                 ++n) {
                // callOf runs on many client threads at once, so it may only read what it shares.
                // It runs before the clock starts, and the cost of building the call stays out of
                // the latency.
                const Call call = callOf(c, n);
                try {
                    // Connects on the first call and again after a connection was dropped. The
                    // latency leaves this out, but the elapsed time behind the requests per second
                    // includes it.
                    if (!stream) {
                        stream.emplace(context);
                        stream->connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
                    }
                    // 11 is Beast's notation for HTTP/1.1, where a connection stays open unless
                    // one side says otherwise.
                    http::request<http::string_body> request{call.method, call.target, 11};
                    request.set(http::field::host, "127.0.0.1");
                    if (!call.token.empty()) {
                        request.set(http::field::authorization, "Bearer " + call.token);
                    }
                    if (call.method != http::verb::get) {
                        request.set(http::field::content_type, "application/json");
                        request.body() = call.body;
                    }
                    // Sets Content-Length from the body, so it has to follow the assignment of the
                    // body. A POST with an empty body gets a length of 0.
                    request.prepare_payload();
                    const auto sent = Clock::now();
                    http::write(*stream, request);
                    http::response<http::string_body> response;
                    http::read(*stream, buffer, response);
                    // Recorded before the status is checked, so error answers enter the
                    // percentiles too.
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (response.result_int() != 200) {
                        ++failed;
                    }
                    // The server announced that it will close; dropping the stream makes the next
                    // call open a new connection instead of failing on this one.
                    if (!response.keep_alive()) {
                        stream.reset();
                    }
                } catch (const std::exception&) {
                    // The call is not retried and its ticket stays spent. The connection may have
                    // stopped in the middle of a message, so it is given up and the client goes on
                    // with a new one.
                    ++failed;
                    stream.reset();
                }
            }
            // Each client collects its own samples and takes the lock once, at its end, so the
            // clients do not wait for one another while calls are being timed.
            std::lock_guard<std::mutex> lock(merge);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    // Taken after the joins: it includes starting the threads and the calls that were already
    // under way at the deadline, so it can be longer than `seconds`.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    Figures figures;
    figures.answered = latencies.size();
    figures.failed = failed;
    figures.perSecond = static_cast<double>(latencies.size()) / elapsed;
    std::sort(latencies.begin(), latencies.end());
    // Without a single answer both percentiles stay 0. Otherwise they are picked by index from the
    // sorted samples: with 300 of them p50 is index 150 and p99 is index 297 (300 * 99 / 100),
    // which leaves two slower samples above it.
    if (!latencies.empty()) {
        figures.p50 = latencies[latencies.size() / 2];
        figures.p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    return figures;
}

// For figures in which every client repeats one call. The lambda holds `call` by reference, which
// is enough because the other overload joins its threads before it returns.
Figures Load(std::uint16_t port, const Call& call, int connections, std::size_t requests,
             double seconds) {
    return Load(
        port, [&call](int, std::size_t) { return call; }, connections, requests, seconds);
}

void Print(const std::string& what, const Figures& figures) {
    std::printf("%-46s %8.0f req/s  p50 %7.3f ms  p99 %7.3f ms  (%zu answered, %zu failed)\n",
                what.c_str(), figures.perSecond, figures.p50, figures.p99, figures.answered,
                figures.failed);
}

// While it lives, threads and processes started from the calling thread run on `cpus` (all
// the cores when empty); the calling thread's cores are restored afterwards.
class PinnedTo {
public:
    // On Linux a new thread or process copies the affinity mask of the thread that starts it, so
    // changing the caller's own mask (pid 0) is enough. If the mask cannot be read or set, the
    // caller keeps its cores and the run goes on.
    explicit PinnedTo(const std::vector<int>& cpus) {
        if (cpus.empty() || sched_getaffinity(0, sizeof before, &before) != 0) {
            return;
        }
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int cpu : cpus) {
            CPU_SET(cpu, &set);
        }
        // Remembers whether the mask was really changed; the destructor restores `before` only
        // then, as otherwise there is nothing to undo.
        pinned = sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~PinnedTo() {
        if (pinned) {
            sched_setaffinity(0, sizeof before, &before);
        }
    }
    PinnedTo(const PinnedTo&) = delete;
    PinnedTo& operator=(const PinnedTo&) = delete;

private:
    cpu_set_t before{};
    bool pinned = false;
};

// Keeps the calling thread (and the load clients it starts) off the servers' cores.
void AvoidCores(const std::vector<int>& cpus) {
    cpu_set_t set;
    if (cpus.empty() || sched_getaffinity(0, sizeof set, &set) != 0) {
        return;
    }
    for (const int cpu : cpus) {
        CPU_CLR(cpu, &set);
    }
    // If the servers were given every allowed core, nothing is left and the kernel would refuse an
    // empty mask; the clients then keep all cores and share them with the servers.
    if (CPU_COUNT(&set) > 0) {
        sched_setaffinity(0, sizeof set, &set);
    }
}

// {2} gives "core 2" and {2, 3} gives "cores 2 3".
std::string CoresText(const std::vector<int>& cpus) {
    if (cpus.empty()) {
        return "any core";
    }
    std::string text = cpus.size() == 1 ? "core" : "cores";
    for (const int cpu : cpus) {
        text += " " + std::to_string(cpu);
    }
    return text;
}

// Binding to port 0 lets the kernel choose an unused port. The acceptor closes on return, so that
// nginx can bind the same number.
std::uint16_t FreePort() {
    net::io_context context;
    tcp::acceptor acceptor(context, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}

// Looks in fixed folders instead of PATH, because the sbin folders are often not in an ordinary
// user's PATH. The first match wins; "" means not found.
std::string FindProgram(const std::string& name) {
    for (const char* folder : {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"}) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        if (access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return "";
}

// nginx with one worker process serving `body` as a static file on loopback.
class StaticServer {
public:
    StaticServer(const std::filesystem::path& folder, const std::string& body,
                 const std::vector<int>& cpus) {
        const std::string nginx = FindProgram("nginx");
        if (nginx.empty()) {
            return;
        }
        port = FreePort();
        std::filesystem::create_directories(folder / "www" / "v1" / "documents" / "levels");
        std::filesystem::create_directories(folder / "logs");
        // The file's path repeats the path of the server's URL, so the same request target works
        // against both. The temporary stream closes at the end of the statement, so the file is
        // complete before nginx starts.
        std::ofstream(folder / "www" / "v1" / "documents" / "levels" / "1") << body;
        const std::filesystem::path config = folder / "nginx.conf";
        // With "daemon off" and "master_process off" the spawned process is itself the one that
        // serves, so `pid` is the right one to signal and wait for. The high keepalive_requests
        // stops nginx from closing connections during the run, which would add reconnects to its
        // figure.
        std::ofstream(config) << "worker_processes 1;\ndaemon off;\nmaster_process off;\n"
                              << "pid " << (folder / "nginx.pid").string() << ";\n"
                              << "error_log " << (folder / "logs" / "error.log").string()
                              << ";\nevents { worker_connections 1024; }\n"
                              << "http { access_log off; keepalive_requests 1000000;\n"
                              << "  server { listen 127.0.0.1:" << port << ";\n"
                              << "    location / { root " << (folder / "www").string()
                              << "; default_type application/json; } } }\n";
        const std::string prefix = folder.string() + "/";
        // argv points into these strings, so the vector must not change or go away before
        // posix_spawn has returned. The null pointer after the last argument ends the list.
        std::vector<std::string> arguments{nginx, "-p", prefix, "-c", config.string()};
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const PinnedTo pin(cpus);
        // posix_spawn returns an error number and leaves `pid` unspecified when it fails. Setting
        // it back to 0 makes Running() false and keeps the destructor from signalling a process
        // that is not ours.
        if (posix_spawn(&pid, nginx.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            pid = 0;
            return;
        }
        // Wait until it answers.
        for (int i = 0; i < 100; ++i) {
            try {
                net::io_context context;
                tcp::socket socket(context);
                socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
                return;
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }
    ~StaticServer() {
        // The check matters beyond tidiness: kill with pid 0 would signal this program's whole
        // process group.
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reaps the child and also waits for its end, so nginx no longer uses its folder when
            // Run deletes it.
            waitpid(pid, nullptr, 0);
        }
    }
    // False when nginx was not found or could not be spawned; Run then prints a hint instead of
    // the comparison.
    bool Running() const { return pid > 0; }
    std::uint16_t Port() const { return port; }

private:
    pid_t pid = 0;
    std::uint16_t port = 0;
};

// nlohmann reads a brace list of pairs that start with a string as an object and other lists as
// arrays. Object 2 therefore has posX [1.0] and posY [-2.5], while scaleX is the array [0.8, 1.2].
nlohmann::json SampleLevel(const std::string& author) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
        objects.push_back({{"type", i == 0 ? "planet" : "asteroid"},
                           {"id", "object" + std::to_string(i)},
                           {"transform",
                            {{"posX", {0.5 * i}},
                             {"posY", {-1.25 * i}},
                             {"rotZ", {15.0 * i}},
                             {"scaleX", {0.8, 1.2}},
                             {"scaleY", {0.8, 1.2}}}},
                           {"translation", {{"force", {1.5}}, {"directionZ", 90.0}}},
                           {"initialDelay", {0.5}}});
    }
    // The id stays 1 even when Run stores the level under another key. `winnings` has to start at
    // 0, because the players figure later sums it to count the stored raises.
    return {{"id", 1},
            {"author", author},
            {"authorName", "bench"},
            {"title", "Load run"},
            {"memoryUsed", 40},
            {"memoryTotal", 100},
            {"memoryAdded", 0},
            {"winnings", 0},
            {"fails", 0},
            {"isTraining", false},
            {"createdOn", "2024-01-01T00:00:00.000Z"},
            {"updatedOn", "2024-01-01T00:00:00.000Z"},
            {"levelObjects", objects}};
}

server::ServerOptions OptionsFor(const Settings& settings, const std::filesystem::path& folder,
                                 const std::string& name, int workers) {
    // Port 0 lets the kernel choose; the real port comes from StartOn.
    server::ServerOptions options = server::ServerOptions::Parse({"--listen", "127.0.0.1:0"});
    // `name` gives a figure its own SQLite file in the run's folder. With --store all figures use
    // the one given store, and `name` has no effect.
    options.store = server::StoreLocation::Parse(
        settings.store.empty() ? "sqlite:" + (folder / (name + ".db")).string() : settings.store);
    options.levelsDir = folder / "no-levels";
    options.networkThreads = 1;
    options.workerThreads = workers;
    return options;
}

// Starts `backend` with its network and worker threads on `cpus`.
std::uint16_t StartOn(server::BackendServer& backend, const std::vector<int>& cpus) {
    // The pin ends when this function returns, so load clients started afterwards do not land on
    // the servers' cores.
    const PinnedTo pin(cpus);
    return backend.Start();
}

// Uses a connection of its own that closes on return. The status is not looked at: an answer that
// is not JSON throws here, one without the expected fields throws in the callers' at(), and either
// ends the run through main.
nlohmann::json SignInAnswer(std::uint16_t port) {
    net::io_context context;
    beast::tcp_stream stream(context);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    http::request<http::string_body> request{http::verb::post, "/v1/auth/anonymous", 11};
    request.set(http::field::host, "127.0.0.1");
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return nlohmann::json::parse(response.body());
}

std::string SignIn(std::uint16_t port) {
    return SignInAnswer(port).at("accessToken");
}

int Run(const Settings& settings) {
    // The process id in the name keeps two runs at the same time from using each other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorvell-server-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::printf(
        "quorvell-server load run on loopback: %u hardware threads, at most %zu requests "
        "or %.0f s per figure\n",
        std::thread::hardware_concurrency(), settings.requests, settings.seconds);
    std::printf("servers and nginx on %s, load clients on the other cores\n",
                CoresText(settings.serverCpus).c_str());
    // Has to come before the first thread is started, since threads copy the mask at their start.
    // The servers and nginx get their cores through PinnedTo instead.
    AvoidCores(settings.serverCpus);

    // 1. The level document, from the server (on SQLite also with --read-cache on) and from
    // nginx.
    if (settings.Runs("get")) {
        const nlohmann::json level = SampleLevel("bench-author");
        const std::string body =
            nlohmann::json{{"exists", true}, {"id", "1"}, {"data", level}}.dump();
        std::vector<std::pair<std::string, Figures>> served;
        // Each pass's server goes out of scope before the next one starts, and nginx starts after
        // both, so the three never compete for the cores.
        for (const bool cached : {false, true}) {
            server::ServerOptions options = OptionsFor(settings, folder, "documents", 4);
            // The read-cache pass is run on SQLite only; another store gives one figure and one
            // ratio.
            if (cached && options.store.kind != server::StoreLocation::Kind::Sqlite) {
                continue;
            }
            options.readCache = cached;
            server::BackendServer backend(options);
            const std::uint16_t port = StartOn(backend, settings.serverCpus);
            const std::string token = SignIn(port);
            // Writes the level through the server's own store rather than over HTTP. The borrowed
            // store is a temporary and is given back at the end of the statement, before the load
            // begins.
            backend.Stores().Borrow()->Documents().Set("levels", "1", level);
            // At most 500 calls on 8 connections or 5 seconds, with the result thrown away; nginx
            // gets the same warm-up below.
            Load(port, {http::verb::get, "/v1/documents/levels/1", "", token}, 8, 500,
                 5);  // warm-up
            const Figures figures =
                Load(port, {http::verb::get, "/v1/documents/levels/1", "", token},
                     settings.connections, settings.requests, settings.seconds);
            const std::string name = std::string("level GET, quorvell-server (1 net + 4 workers") +
                                     (cached ? ", --read-cache on)" : ")");
            Print(name, figures);
            served.emplace_back(cached ? "ratio, --read-cache on" : "ratio", figures);
        }
        StaticServer nginx(folder / "nginx", body, settings.serverCpus);
        if (nginx.Running()) {
            Load(nginx.Port(), {http::verb::get, "/v1/documents/levels/1", "", ""}, 8, 500, 5);
            const Figures fixed =
                Load(nginx.Port(), {http::verb::get, "/v1/documents/levels/1", "", ""},
                     settings.connections, settings.requests, settings.seconds);
            Print("same body, nginx static file (1 worker)", fixed);
            // Each server figure is divided by the one nginx figure: 30,000 req/s beside 60,000
            // prints 0.50.
            for (const auto& [name, figures] : served) {
                std::printf("%-46s %8.2f (server req/s / nginx req/s), body %zu bytes\n",
                            name.c_str(), figures.perSecond / fixed.perSecond, body.size());
            }
        } else {
            std::printf(
                "nginx not found: install it with scripts/bench-setup.sh for the "
                "comparison\n");
        }
    }

    // 2. Anonymous sign-ins, one network thread and one worker.
    if (settings.Runs("signin")) {
        // With a single worker the figure shows what one worker thread sustains; the many
        // connections keep further calls waiting so that it does not run idle.
        server::BackendServer backend(OptionsFor(settings, folder, "signins", 1));
        const std::uint16_t port = StartOn(backend, settings.serverCpus);
        const Figures signIns = Load(port, {http::verb::post, "/v1/auth/anonymous", "", ""},
                                     settings.connections, settings.requests, settings.seconds);
        Print("anonymous sign-in, 1 net + 1 worker, " + std::to_string(settings.connections) +
                  " conns",
              signIns);
    }

    // 3. The leaderboard over many players: the game's query, one at a time.
    for (const int players : settings.Runs("board") ? settings.players : std::vector<int>{}) {
        server::BackendServer backend(
            OptionsFor(settings, folder, "leaderboard" + std::to_string(players), 4));
        const std::uint16_t port = StartOn(backend, settings.serverCpus);
        const std::string token = SignIn(port);
        // Player i gets methods[i % 3], so a third are anonymous and drop out of the query: of
        // 100,000 players 66,666 remain.
        const char* methods[] = {"anonymous", "emailAndPassword", "playGames"};
        const auto seeding = Clock::now();
        {
            auto store = backend.Stores().Borrow();
            // One transaction around all rows: SQLite would otherwise commit, and by default sync
            // to disk, for each player, and seeding a million would take far longer.
            store->Documents().Transaction([&] {
                for (int i = 0; i < players; ++i) {
                    store->Documents().Set("users", "player" + std::to_string(i),
                                           {{"name", "Pilot " + std::to_string(i)},
                                            {"signInMethod", methods[i % 3]},
                                            {"medalsTotal", (i * 7919) % 5000},
                                            {"missionsCompleted", i % 40},
                                            {"moneyTotal", 100},
                                            {"role", 0}});
                }
            });
        }
        std::printf("seeded %d players in %.1f s\n", players,
                    std::chrono::duration<double>(Clock::now() - seeding).count());
        // The extra pair of braces around the filter makes "filters" an array with one object;
        // without it nlohmann would build a plain object. The sign-in method is ordered before the
        // medals, so medals rank players only within one method.
        const nlohmann::json query{
            {"collection", "users"},
            {"filters", {{{"field", "signInMethod"}, {"op", "!="}, {"value", "anonymous"}}}},
            {"orders",
             {{{"field", "signInMethod"}, {"direction", "asc"}},
              {{"field", "medalsTotal"}, {"direction", "desc"}}}},
            {"limit", 100}};
        const Call call{http::verb::post, "/v1/query", query.dump(), token};
        Load(port, call, 1, 10, settings.seconds);
        // One connection, so each query is timed without others beside it. The floor of 60 seconds
        // replaces the default of 10, leaving room for 300 queries of up to 200 ms each; a larger
        // --seconds still counts.
        const Figures board =
            Load(port, call, 1, settings.boardQueries, std::max(settings.seconds, 60.0));
        Print("leaderboard query, " + std::to_string(players) + " players", board);
    }
    // 4. Many players writing at once.
    if (settings.Runs("players")) {
        server::ServerOptions options = OptionsFor(settings, folder, "players", 8);
        options.connectionsPerAddress = settings.clients + 16;
        server::BackendServer backend(options);
        const std::uint16_t port = StartOn(backend, settings.serverCpus);
        // Fewer levels than clients on purpose of the measurement: with 1,000 clients ten share
        // each level, for example clients 0, 100 and 200 on level 1, so their counter raises meet
        // on the same document.
        constexpr int LEVELS = 100;
        {
            auto store = backend.Stores().Borrow();
            store->Documents().Transaction([&] {
                for (int level = 1; level <= LEVELS; ++level) {
                    store->Documents().Set("levels", std::to_string(level),
                                           SampleLevel("bench-author"));
                }
            });
        }
        std::vector<std::pair<std::string, std::string>> players;  // token, user id
        // Signs the players in one after another before the load, so that each client has its own
        // token and record and the sign-ins stay out of the figure.
        for (int c = 0; c < settings.clients; ++c) {
            const nlohmann::json signedIn = SignInAnswer(port);
            players.emplace_back(signedIn.at("accessToken"), signedIn.at("user").at("userId"));
        }
        // Load calls this from all client threads at once. It only reads `players`, which must not
        // change from here on, and `c` stays in range because Load gets the same number of
        // clients.
        const auto callOf = [&](int c, std::size_t n) -> Call {
            const auto& [token, userId] = players[static_cast<std::size_t>(c)];
            const std::string level = std::to_string(c % LEVELS + 1);
            // n counts the client's own calls, so each client goes through record, counter, level
            // and then starts again: n = 0 writes its record, n = 1 raises the counter, n = 2
            // reads the level, n = 3 writes again.
            switch (n % 3) {
                case 0:
                    return {http::verb::put, "/v1/documents/users/" + userId,
                            nlohmann::json{{"name", "Pilot"},
                                           {"signInMethod", "anonymous"},
                                           {"medalsTotal", static_cast<int>(n)},
                                           {"moneyTotal", 100},
                                           {"role", 0}}
                                .dump(),
                            token};
                case 1:
                    return {http::verb::post, "/v1/documents/levels/" + level + "/increment",
                            R"({"field": "winnings", "by": 1})", token};
                default:
                    return {http::verb::get, "/v1/documents/levels/" + level, "", token};
            }
        };
        // Five times the usual bound, 100,000 calls by default, which is about 100 for each of
        // 1,000 clients unless the time runs out first.
        const Figures many =
            Load(port, callOf, settings.clients, settings.requests * 5, settings.seconds);
        Print(std::to_string(settings.clients) + " players: record PUT, counter, level GET", many);
        // The levels were seeded with winnings of 0 and each raise adds 1, so the sum is the
        // number of raises that reached the store. It should be near a third of the answered calls
        // when none failed.
        long long counted = 0;
        {
            auto store = backend.Stores().Borrow();
            for (int level = 1; level <= LEVELS; ++level) {
                counted +=
                    store->Documents().Get("levels", std::to_string(level))->value("winnings", 0LL);
            }
        }
        std::printf("%-46s %8lld counter raises stored\n", "", counted);
    }
    // The servers and nginx ended with their blocks above, so nothing still uses the folder. The
    // error_code overload keeps a failed cleanup from turning a finished run into an error.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& option = arguments[i];
            // Checked before the test for a value, since --help is the one option that takes none.
            if (option == "--help") {
                std::cout << "quorvell_server_load: a bounded load run of quorvell-server on "
                             "loopback (level GET at 64\nconnections beside nginx, anonymous "
                             "sign-ins per core, the leaderboard over many players, 1,000 players "
                             "writing at once).\n\n"
                             "  --store URL      sqlite:PATH or postgresql://... (default: a "
                             "fresh SQLite file per figure;\n"
                             "                   a PostgreSQL database should be empty)\n"
                             "  --requests N     most requests per figure (default 20000)\n"
                             "  --seconds S      most seconds per figure (default 10)\n"
                             "  --players N,M    players for the leaderboard, one figure each "
                             "(default 100000,1000000)\n"
                             "  --board-queries N  leaderboard queries per figure (default 300)\n"
                             "  --connections N  keep-alive connections of the level GET and the "
                             "sign-ins (default 64)\n"
                             "  --clients N      players writing at once, one connection each "
                             "(default 1000)\n"
                             "  --only LIST      only these figures: get, signin, board, players "
                             "(default: all)\n"
                             "  --server-cpus LIST  cores (as 2,3) the server's threads and nginx "
                             "run on; the load\n"
                             "                   clients run on the other cores (default: any "
                             "core for all)\n"
                             "  --help           this text\n"
                             "nginx (for the comparison) comes from scripts/bench-setup.sh.\n";
                return 0;
            }
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(option + " needs a value; see --help.");
            }
            // Moves `i` on to the value, so the loop's own step then reaches the next option.
            const std::string& value = arguments[++i];
            if (option == "--store") {
                settings.store = value;
            } else if (option == "--requests") {
                settings.requests = std::stoul(value);
            } else if (option == "--seconds") {
                settings.seconds = std::stod(value);
            } else if (option == "--players") {
                // The given list replaces the defaults: "5000,20000" gives two figures. --only and
                // --server-cpus start empty and need no clear, so repeating those options adds to
                // their lists.
                settings.players.clear();
                std::stringstream list(value);
                for (std::string count; std::getline(list, count, ',');) {
                    settings.players.push_back(std::stoi(count));
                }
            } else if (option == "--board-queries") {
                settings.boardQueries = std::stoul(value);
            } else if (option == "--only") {
                std::stringstream list(value);
                for (std::string figure; std::getline(list, figure, ',');) {
                    // An unknown name would match no figure, and the run would end without
                    // results; it is refused here instead.
                    if (figure != "get" && figure != "signin" && figure != "board" &&
                        figure != "players") {
                        throw std::invalid_argument(
                            "--only takes get, signin, board and "
                            "players; not \"" +
                            figure + "\".");
                    }
                    settings.only.push_back(figure);
                }
            } else if (option == "--server-cpus") {
                std::stringstream list(value);
                for (std::string cpu; std::getline(list, cpu, ',');) {
                    settings.serverCpus.push_back(std::stoi(cpu));
                }
            } else if (option == "--connections") {
                settings.connections = std::stoi(value);
            } else if (option == "--clients") {
                settings.clients = std::stoi(value);
            } else {
                throw std::invalid_argument("Unknown option " + option + "; see --help.");
            }
        }
        // A thousand clients and their thousand server ends live in this one process.
        server::HttpServer::RaiseDescriptorLimit();
        return Run(settings);
    } catch (const std::exception& error) {
        // Bad options, numbers that std::stoi and its kin cannot read, and errors thrown on this
        // thread during the run all end here with exit status 1.
        std::cerr << "quorvell_server_load: " << error.what() << "\n";
        return 1;
    }
}
