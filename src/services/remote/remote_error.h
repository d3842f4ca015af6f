#pragma once

#include <string>

#include "services/common/service_error.h"
#include "services/remote/remote_response.h"

namespace services {

/// The errors of the remote clients: what the game server refused comes back as the server
/// sent it (its domain, code and message: "auth", "storage", or "server" for its own
/// refusals), so the game tells the same errors apart as with the embedded services. Trouble
/// on the way to the server gets domains of its own.
class RemoteError {
public:
    /// No answer from the server (refused, unresolved, timed out): "network".
    static constexpr const char* NETWORK = "network";
    /// An answer that is not the server's (an HTTP error without the server's error body, or a
    /// body that is not JSON): "http", with the HTTP status as its code (0 for a non-JSON one).
    static constexpr const char* HTTP = "http";
    /// The domain of the server's own refusals (a malformed request, no live token, not
    /// allowed, too many tries): "server", with the HTTP status as its code.
    static constexpr const char* SERVER = "server";

    /// The error `response` stands for; an empty ServiceError when it succeeded.
    static ServiceError FromResponse(const RemoteResponse& response);
    /// True when `response` is the server saying that the access token is not (or no longer)
    /// good: HTTP 401 in the "server" domain.
    static bool IsUnauthorized(const RemoteResponse& response);
};

}  // namespace services
