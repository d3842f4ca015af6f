#pragma once

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/http/curl_transfer.h"
#include "services/remote/remote_response.h"

namespace services {

/// JSON over HTTP to one game server, synchronously, on the thread that calls it (a service's
/// worker thread). One libcurl handle is kept for all requests, so the connection to the server
/// is reused. The bearer token goes into the Authorization header and nowhere else: it is never
/// part of an error message.
///
/// Not for use from two threads at once, except Abort, which any thread may call.
class JsonTransport {
public:
    /// Limits of every request (http and https only, no redirects followed).
    using Options = CurlTransfer::Limits;

    /// A transport to the server at `baseUrl` ("http://127.0.0.1:8480", no trailing slash).
    JsonTransport(std::string baseUrl, Options options);
    ~JsonTransport();
    JsonTransport(const JsonTransport&) = delete;
    JsonTransport& operator=(const JsonTransport&) = delete;

    /// Sends `method` ("GET", "POST", "PUT", "PATCH", "DELETE") for `path` (starting with '/',
    /// already percent-encoded) with `body` as JSON when given, and `bearer` as the access token
    /// when not empty; waits for the answer.
    RemoteResponse Perform(const std::string& method, const std::string& path,
                           const std::optional<nlohmann::json>& body, const std::string& bearer);

    /// From now on, requests under way and later ones end as connection errors once `grace`
    /// has passed (0: at once). Used when the game closes, so a dead server cannot hold it.
    void Abort(std::chrono::milliseconds grace);
    /// The server's address.
    const std::string& BaseUrl() const { return baseUrl; }

    /// `text` with every byte but letters, digits and "-._~" percent-encoded: a safe path
    /// segment for any collection name or document id.
    static std::string EncodeSegment(const std::string& text);

private:
    struct Transfer;
    static int OnProgress(void* user, long long, long long, long long, long long);

    std::string baseUrl;
    Options options;
    void* curl = nullptr;               // CURL*, kept for connection reuse
    std::atomic<long long> abortAt{0};  // steady-clock milliseconds; 0: no abort asked
};

}  // namespace services
