/*
 * Checks the parts of the server that an operator deals with: health, configuration files,
 * metrics, the import of bundled levels and the command line. The first four run against a live
 * backend from the fixture, once for each store. The command line tests need no server and call
 * ServerOptions::Parse directly, which either returns the options or throws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/server_options.h"
#include "server/support/backend_fixture.h"

namespace {

using nlohmann::json;
using server_testing::BackendFixture;
using server_testing::HttpAnswer;

// Binary mode keeps line endings as they are, so the text can be compared byte for byte with what
// the server sends.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerOperations : public BackendFixture {};
QUORVELL_ON_BOTH_STORES(ServerOperations);

TEST_P(ServerOperations, HealthAnswersWhenTheStoreAnswers) {
    const HttpAnswer health = Client().Send("GET", "/health");
    ASSERT_EQ(health.status, 200) << health.text;
    EXPECT_EQ(health.body["status"], "ok");
    EXPECT_EQ(health.body["store"],
              GetParam() == server_testing::StoreKind::Sqlite ? "sqlite" : "postgresql");
}

TEST_P(ServerOperations, ServesTheConfigurationFiles) {
    for (const char* name : {"data.json", "localization.json"}) {
        const HttpAnswer file = Client().Send("GET", std::string("/config/") + name);
        ASSERT_EQ(file.status, 200) << name;
        EXPECT_EQ(file.text, ReadFile(std::filesystem::path(QUORVELL_CONTENT_DIR) / name));
        EXPECT_EQ(file.headers.at("content-type"), "application/json");
    }
    // A path that climbs out of the folder gets the same answer as a name that is not served.
    EXPECT_EQ(Client().Send("GET", "/config/../CMakeLists.txt").status, 404);
    EXPECT_EQ(Client().Send("GET", "/config/secrets.json").status, 404);
}

TEST_P(ServerOperations, MetricsCountRequestsAndLatencies) {
    // The counts below are exact, so another request to one of these routes would change them: two
    // for health, then one document read with a token and one without, which gives the 401.
    Client().Send("GET", "/health");
    Client().Send("GET", "/health");
    const auto player = SignInAnonymously();
    Client().Send("GET", "/v1/documents/levels/42", "", player.accessToken);
    Client().Send("GET", "/v1/documents/levels/43");
    const HttpAnswer metrics = Client().Send("GET", "/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_EQ(metrics.headers.at("content-type"), "text/plain; version=0.0.4");
    const std::string& text = metrics.text;
    EXPECT_NE(
        text.find(
            "quorvell_http_requests_total{route=\"/health\",method=\"GET\",status=\"200\"} 2"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("route=\"/v1/documents/{collection}/{id}\",method=\"GET\",status=\"401\"} 1"),
        std::string::npos);
    // The duration has no status label, so the read with a token and the refused one add up to 2.
    EXPECT_NE(text.find("quorvell_http_request_duration_seconds_count{route=\"/v1/documents/"
                        "{collection}/{id}\"} 2"),
              std::string::npos);
    EXPECT_NE(text.find("le=\"+Inf\""), std::string::npos);
    // Labels carry the route's pattern. With ids in them, each document read would start a time
    // series of its own.
    EXPECT_EQ(text.find("levels/42"), std::string::npos);  // no document ids in labels
    // The request for the metrics holds a connection open itself, so the gauge cannot be 0 here.
    EXPECT_NE(text.find("quorvell_http_connections_open 1"), std::string::npos);
}

TEST_P(ServerOperations, AnEmptyStoreGetsTheBundledLevels) {
    const std::filesystem::path levels = Folder() / "bundled";
    std::filesystem::create_directories(levels / "published");
    std::filesystem::create_directories(levels / "training");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the restart reads them.
    std::ofstream(levels / "published" / "a.json") << R"({"title": "First", "id": 77})";
    std::ofstream(levels / "published" / "b.json") << R"({"title": "Second"})";
    std::ofstream(levels / "training" / "t.json") << R"({"title": "1"})";
    Restart([&](server::ServerOptions& options) { options.levelsDir = levels; });
    // Counts the published levels only; the training level is imported as well but not included.
    EXPECT_EQ(Backend().Imported().published, 2);
    EXPECT_EQ(Stored("levels", "1")["title"], "First");
    // Levels are numbered from 1 as they are imported, a.json before b.json, and the number
    // replaces the id of 77 in the file.
    EXPECT_EQ(Stored("levels", "1")["id"], 1);
    EXPECT_EQ(Stored("levels", "2")["title"], "Second");
    // The file does not say that it is a training level; the import adds the mark.
    EXPECT_EQ(Stored("trainingLevels", "1")["isTraining"], true);

    // A store that holds levels is left alone.
    std::ofstream(levels / "published" / "c.json") << R"({"title": "Third"})";
    Restart([](server::ServerOptions&) {});
    EXPECT_TRUE(Backend().Imported().skipped);
    // The store already holds levels 1 and 2, so the third file is not picked up, not even as an
    // addition.
    EXPECT_TRUE(Stored("levels", "3").is_null());
}

TEST(ServerOptions, ReadsTheCommandLine) {
    const server::ServerOptions options = server::ServerOptions::Parse(
        {"--listen", "0.0.0.0:9000", "--store", "postgresql://game:pw@db:5432/quorvell",
         "--config-dir", "/srv/config", "--threads", "3", "--access-token-seconds", "600"});
    EXPECT_EQ(options.address, "0.0.0.0");
    EXPECT_EQ(options.port, 9000);
    EXPECT_EQ(options.store.kind, server::StoreLocation::Kind::Postgres);
    // Describe hides the password but keeps user, host and database, so the store can still be
    // recognised in output.
    EXPECT_EQ(options.store.Describe(), "postgresql://game:***@db:5432/quorvell");
    EXPECT_EQ(options.configDir, "/srv/config");
    EXPECT_EQ(options.networkThreads, 3);
    EXPECT_EQ(options.accessTokenSeconds, 600);

    const server::ServerOptions defaults = server::ServerOptions::Parse({});
    // Without arguments the server listens on loopback only; other machines reach it only if an
    // address is given.
    EXPECT_EQ(defaults.address, "127.0.0.1");
    EXPECT_EQ(defaults.port, 8480);
    EXPECT_EQ(defaults.store.kind, server::StoreLocation::Kind::Sqlite);
    EXPECT_FALSE(defaults.help);
    EXPECT_TRUE(server::ServerOptions::Parse({"--help"}).help);
}

TEST(ServerOptions, RefusesWhatItCannotUse) {
    // Each entry fails on its own: a port without an address, a port above 65535, an unknown store
    // scheme, zero threads, an option with its value missing, an unknown option. A token life of
    // 7200 seconds is refused, while the test above accepts 600.
    const std::vector<std::vector<std::string>> bad = {
        {"--listen", "8480"},
        {"--listen", "127.0.0.1:99999"},
        {"--store", "mysql://x"},
        {"--threads", "0"},
        {"--access-token-seconds", "7200"},
        {"--tls-cert", "cert.pem"},
        {"--platform-verifier", "file:///etc/passwd"},
        {"--store"},
        {"--colour", "red"},
    };
    for (const auto& arguments : bad) {
        EXPECT_THROW(server::ServerOptions::Parse(arguments), std::invalid_argument)
            << arguments.front();
    }
}

}  // namespace
