#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/store_location.h"

namespace server {

/// The command line of quorvell-server.
struct ServerOptions {
    std::string address = "127.0.0.1";     ///< --listen ADDR:PORT, the address part
    std::uint16_t port = 8480;             ///< --listen ADDR:PORT, the port part (0: any free one)
    StoreLocation store;                   ///< --store sqlite:PATH | postgresql://...
    std::filesystem::path configDir;       ///< --config-dir DIR
    std::filesystem::path levelsDir;       ///< --levels-dir DIR (bundled levels for an empty store)
    std::filesystem::path tlsCertificate;  ///< --tls-cert FILE
    std::filesystem::path tlsKey;          ///< --tls-key FILE
    int networkThreads = 1;                ///< --threads N
    int workerThreads = 8;                 ///< --workers N
    int passwordHashes = 2;                ///< --password-hashes N
    std::string platformVerifier;          ///< --platform-verifier URL ("" for none)
    std::string proofRunner;               ///< --proof-runner PATH|none ("" = beside the server)
    std::int64_t accessTokenSeconds = 3600;  ///< --access-token-seconds N (1 to 3600)
    int requestSeconds = 10;                 ///< --request-seconds N (1 to 60)
    int connectionsPerAddress = 1024;        ///< --connections-per-address N
    bool readCache = false;                  ///< --read-cache on|off (SQLite only)
    bool help = false;                       ///< --help

    /// The options of `arguments` (without the program name); throws std::invalid_argument
    /// naming the option that is wrong and what it takes.
    static ServerOptions Parse(const std::vector<std::string>& arguments);
    /// The --help text.
    static std::string HelpText();
};

}  // namespace server
