// The server's router as the HTTP layer hands it each request, over a SQLite store with the
// bundled levels, a player and an administrator signed in. The input is
//   METHOD \n PATH \n AUTH \n BODY
// where AUTH "player" and "admin" stand for their Bearer tokens (anything else is sent as it
// is). Every request gets an answer (the router never throws) with a real HTTP status, and
// every JSON answer is JSON.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "server/access_rules.h"
#include "server/api_router.h"
#include "server/hash_gate.h"
#include "server/server_metrics.h"
#include "server/store_pool.h"
#include "services/docdb/import_bundled_levels.h"

namespace {

struct Server {
    server::StorePool stores;
    server::HashGate hashes{1, std::chrono::milliseconds(1000)};
    server::ServerMetrics metrics;
    server::ApiRouter router;
    std::string playerToken;
    std::string adminToken;

    static server::StoreConnection::Settings Settings() {
        server::StoreConnection::Settings settings;
        settings.location.sqliteFile = FuzzSupport::ScratchFolder() / "server.sqlite";
        settings.clock = [] { return std::int64_t{1'700'000'000'000}; };
        return settings;
    }

    Server()
        : stores(Settings()),
          router(server::ApiRouter::Parts{stores, hashes, nullptr, metrics, QUORVELL_CONTENT_DIR}) {
        stores.Borrow()->Documents().ImportBundledLevels(
            std::filesystem::path(QUORVELL_CONTENT_DIR) / "levels");
        playerToken = SignIn();
        const auto admin = SignInAnswer();
        adminToken = admin["accessToken"].get<std::string>();
        stores.Borrow()->Documents().Set(
            server::AccessRules::USERS, admin["user"]["userId"].get<std::string>(),
            {{"name", "admin"}, {"signInMethod", "anonymous"}, {"role", 1}});
    }

    nlohmann::json SignInAnswer() {
        const server::ApiResponse answer =
            router.Handle({"POST", "/v1/auth/anonymous", "", "", "127.0.0.1"});
        if (answer.status != 200) {
            FuzzSupport::Broken("the fuzzed server cannot sign in: " + answer.body);
        }
        return nlohmann::json::parse(answer.body);
    }
    std::string SignIn() { return SignInAnswer()["accessToken"].get<std::string>(); }
};

Server& TheServer() {
    static Server* const server = [] {
        FuzzSupport::Quiet();
        return new Server();  // kept to the end: the store outlives every request
    }();
    return *server;
}

std::string_view NextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Server& server = TheServer();
    std::string_view text = FuzzSupport::Text(data, size);
    server::ApiRequest request;
    request.method = NextLine(text);
    request.path = NextLine(text);
    const std::string_view auth = NextLine(text);
    request.authorization = auth == "player"  ? "Bearer " + server.playerToken
                            : auth == "admin" ? "Bearer " + server.adminToken
                                              : std::string(auth);
    request.body = text;
    request.peerAddress = "127.0.0.1";
    const server::ApiResponse answer = server.router.Handle(request);
    if (answer.status < 100 || answer.status > 599) {
        FuzzSupport::Broken("the router answered with the status " + std::to_string(answer.status));
    }
    if (answer.contentType == "application/json" &&
        nlohmann::json::parse(answer.body, nullptr, false).is_discarded()) {
        FuzzSupport::Broken("the router's JSON answer is not JSON: " + answer.body);
    }
    return 0;
}
