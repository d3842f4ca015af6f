#include "server/server_options.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "services/common/bundled_files.h"

namespace server {

namespace {

constexpr const char* DEFAULT_STORE = "sqlite:quorvell-server.db";

std::int64_t WholeNumber(const std::string& option, const std::string& text, std::int64_t lowest,
                         std::int64_t highest) {
    std::size_t used = 0;
    std::int64_t value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < lowest || value > highest) {
        throw std::invalid_argument(option + " takes a whole number from " +
                                    std::to_string(lowest) + " to " + std::to_string(highest) +
                                    "; it was \"" + text + "\".");
    }
    return value;
}

}  // namespace

ServerOptions ServerOptions::Parse(const std::vector<std::string>& arguments) {
    ServerOptions options;
    options.store = StoreLocation::Parse(DEFAULT_STORE);
    options.configDir = services::BundledFiles::ContentDir();
    options.levelsDir = services::BundledFiles::ContentDir() / "levels";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option.rfind("--", 0) != 0) {
            throw std::invalid_argument("\"" + option +
                                        "\" is not an option; see quorvell-server --help.");
        }
        static const char* const KNOWN[] = {"--listen",          "--store",
                                            "--config-dir",      "--levels-dir",
                                            "--tls-cert",        "--tls-key",
                                            "--threads",         "--workers",
                                            "--password-hashes", "--platform-verifier",
                                            "--proof-runner",    "--access-token-seconds",
                                            "--request-seconds", "--connections-per-address",
                                            "--read-cache"};
        if (std::find(std::begin(KNOWN), std::end(KNOWN), option) == std::end(KNOWN)) {
            throw std::invalid_argument("Unknown option " + option +
                                        "; see quorvell-server --help.");
        }
        if (i + 1 >= arguments.size()) {
            throw std::invalid_argument(option + " needs a value; see quorvell-server --help.");
        }
        const std::string& value = arguments[++i];
        if (option == "--listen") {
            const std::size_t colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0) {
                throw std::invalid_argument(
                    "--listen takes ADDR:PORT, like 127.0.0.1:8480; it "
                    "was \"" +
                    value + "\".");
            }
            options.address = value.substr(0, colon);
            if (options.address.size() > 2 && options.address.front() == '[' &&
                options.address.back() == ']') {
                options.address = options.address.substr(1, options.address.size() - 2);
            }
            options.port = static_cast<std::uint16_t>(
                WholeNumber("The port of --listen", value.substr(colon + 1), 0, 65535));
        } else if (option == "--store") {
            options.store = StoreLocation::Parse(value);
        } else if (option == "--config-dir") {
            options.configDir = value;
        } else if (option == "--levels-dir") {
            options.levelsDir = value;
        } else if (option == "--tls-cert") {
            options.tlsCertificate = value;
        } else if (option == "--tls-key") {
            options.tlsKey = value;
        } else if (option == "--threads") {
            options.networkThreads = static_cast<int>(WholeNumber(option, value, 1, 256));
        } else if (option == "--workers") {
            options.workerThreads = static_cast<int>(WholeNumber(option, value, 1, 1024));
        } else if (option == "--password-hashes") {
            options.passwordHashes = static_cast<int>(WholeNumber(option, value, 1, 64));
        } else if (option == "--platform-verifier") {
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                throw std::invalid_argument(
                    "--platform-verifier takes an http:// or https:// "
                    "address; it was \"" +
                    value + "\".");
            }
            options.platformVerifier = value;
        } else if (option == "--proof-runner") {
            if (value.empty()) {
                throw std::invalid_argument(
                    "--proof-runner takes the path of quorvell-sim, or none.");
            }
            options.proofRunner = value;
        } else if (option == "--access-token-seconds") {
            options.accessTokenSeconds = WholeNumber(option, value, 1, 3600);
        } else if (option == "--request-seconds") {
            options.requestSeconds = static_cast<int>(WholeNumber(option, value, 1, 60));
        } else if (option == "--connections-per-address") {
            options.connectionsPerAddress =
                static_cast<int>(WholeNumber(option, value, 1, 1000000));
        } else if (option == "--read-cache") {
            if (value != "on" && value != "off") {
                throw std::invalid_argument("--read-cache takes on or off, not \"" + value + "\".");
            }
            options.readCache = value == "on";
        } else {
            throw std::invalid_argument("Unknown option " + option +
                                        "; see quorvell-server --help.");
        }
    }
    if (options.tlsCertificate.empty() != options.tlsKey.empty()) {
        throw std::invalid_argument("TLS needs both --tls-cert and --tls-key.");
    }
    if (options.readCache && options.store.kind != StoreLocation::Kind::Sqlite) {
        throw std::invalid_argument(
            "--read-cache on needs an SQLite store: servers sharing a PostgreSQL store would "
            "not see each other's writes.");
    }
    return options;
}

std::string ServerOptions::HelpText() {
    return std::string(
               "quorvell-server: the Quorvell backend (sign-in, documents and configuration "
               "over HTTP with JSON bodies).\n"
               "\n"
               "Usage: quorvell-server [options]\n"
               "\n"
               "  --listen ADDR:PORT        address and port to listen on (default "
               "127.0.0.1:8480; port 0 picks a free one)\n"
               "  --store sqlite:PATH       keep everything in the SQLite file PATH (default ") +
           DEFAULT_STORE +
           ")\n"
           "  --store postgresql://USER[:PASSWORD]@HOST:PORT/DATABASE\n"
           "                            keep everything in PostgreSQL (for several server "
           "instances); the password may\n"
           "                            also come from PGPASSWORD or ~/.pgpass\n"
           "  --config-dir DIR          folder with data.json and localization.json, served at "
           "/config/ (default: the\n"
           "                            game's bundled content, " +
           services::BundledFiles::ContentDir().string() +
           ")\n"
           "  --levels-dir DIR          bundled levels (published/*.json, training/*.json) "
           "imported into an empty store\n"
           "                            (default: the levels folder of the bundled content)\n"
           "  --tls-cert FILE           serve HTTPS with this PEM certificate chain (needs "
           "--tls-key)\n"
           "  --tls-key FILE            the PEM private key of --tls-cert\n"
           "  --threads N               network threads (default 1; each carries many "
           "connections)\n"
           "  --workers N               threads answering requests (default 8)\n"
           "  --password-hashes N       most password hashes computed at once (default 2; "
           "each takes 64 MiB)\n"
           "  --platform-verifier URL   endpoint that checks games-platform codes (POST "
           "{\"code\"}, answers\n"
           "                            {\"playerId\", \"displayName\"}); without it "
           "games-platform sign-in is refused\n"
           "  --proof-runner PATH|none  the game's headless runner (quorvell-sim) that replays "
           "the recorded landing\n"
           "                            of every level published or written to \"levels\"; a "
           "level whose landing\n"
           "                            does not replay is refused with 422 (default: the "
           "quorvell-sim beside this\n"
           "                            executable; none: levels are taken unproven)\n"
           "  --access-token-seconds N  lifetime of access tokens, 1 to 3600 (default 3600)\n"
           "  --request-seconds N       a request must arrive whole within N seconds of its "
           "first byte, 1 to 60\n"
           "                            (default 10; a connection waits 60 s for its next "
           "request)\n"
           "  --connections-per-address N\n"
           "                            most connections open at once from one client address "
           "(default 1024);\n"
           "                            more are closed at once. The server raises its "
           "descriptor limit\n"
           "                            (RLIMIT_NOFILE) to the hard limit at start\n"
           "  --read-cache on|off       SQLite store only: answer a level's GET from memory, "
           "without a worker,\n"
           "                            once its level and token have been read (default off). "
           "Turn it on only\n"
           "                            when this server is the one process writing the file: "
           "writes of another\n"
           "                            process are not seen by the cache\n"
           "  --help                    this text\n"
           "\n"
           "Endpoints: GET /health, GET /metrics, GET /config/data.json, GET "
           "/config/localization.json,\n"
           "/v1/auth/..., /v1/documents/..., /v1/query, /v1/count, /v1/levels/publish "
           "(see docs/server-api.md).\n"
           "Stop the server with Ctrl+C (SIGINT) or SIGTERM.\n";
}

}  // namespace server
