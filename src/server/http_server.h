#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/api_request.h"
#include "server/api_response.h"
#include "server/server_metrics.h"

namespace server {

/// The network side of the server: HTTP/1.1 with keep-alive on Boost.Beast, plain or TLS,
/// many connections per network thread. Reading and writing are asynchronous on a few
/// network threads; each request is answered by the handler on a pool of worker threads (the
/// handler may block on the store or a password hash without stalling other connections).
/// A request the HTTP parser refuses (conflicting lengths, a bad chunk, oversized headers) is
/// answered 400, 431 or 413 and its connection closed; one that does not arrive whole within
/// requestSeconds is dropped. When no descriptor is left, accepting pauses and retries
/// instead of spinning. Nothing a client sends ends the server: a failure in the handler
/// answers 500 and is counted.
class HttpServer {
public:
    /// How the server listens.
    struct Settings {
        std::string address = "127.0.0.1";        ///< the address to listen on
        std::uint16_t port = 8480;                ///< the port; 0 picks a free one
        int networkThreads = 1;                   ///< threads reading and writing connections
        int workerThreads = 4;                    ///< threads running the handler
        std::filesystem::path tlsCertificate;     ///< PEM certificate chain; empty: plain HTTP
        std::filesystem::path tlsKey;             ///< PEM private key of the certificate
        std::size_t bodyLimit = 4 * 1024 * 1024;  ///< the largest request body, in bytes
        int idleSeconds = 60;     ///< a connection with no request begun is closed after this
        int requestSeconds = 10;  ///< a begun request must arrive whole within this
        int connectionsPerAddress = 1024;  ///< most connections open from one client address
    };
    /// Answers one request; runs on a worker thread, never throws.
    using Handler = std::function<ApiResponse(const ApiRequest&)>;
    /// Requests answered together: when a worker takes a request that `Joins`, it takes every
    /// other waiting request that joins too (up to BATCH_LIMIT) and `Answer` gives one answer
    /// per request, in their order (runs on a worker thread, never throws). Requests that do
    /// not join are answered one at a time by the Handler.
    struct Batching {
        std::function<bool(const ApiRequest&)> Joins;
        std::function<std::vector<ApiResponse>(const std::vector<ApiRequest>&)> Answer;
    };
    /// Answers a request at once on its network thread, when it can without waiting for
    /// anything (a lock held only for moments, never the store); nothing hands the request to
    /// the workers as usual. Never throws.
    using Shortcut = std::function<std::optional<ApiResponse>(const ApiRequest&)>;
    /// The most requests one batch answers.
    static constexpr std::size_t BATCH_LIMIT = 64;

    /// A server with `settings` answering through `handler` (and `batching` and `shortcut`,
    /// when set), counting connections in `metrics`.
    HttpServer(Settings settings, Handler handler, ServerMetrics& metrics, Batching batching = {},
               Shortcut shortcut = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Binds, listens and starts the threads; returns the port listened on. Throws
    /// std::runtime_error saying what failed (a bad address, a port in use, unreadable TLS files).
    std::uint16_t Start();
    /// Raises the process's soft limit of open descriptors (every connection takes one; the
    /// soft limit is often 1024) to its hard limit; false when that failed.
    static bool RaiseDescriptorLimit();
    /// Stops listening, closes every connection and joins the threads (also from the destructor).
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace server
