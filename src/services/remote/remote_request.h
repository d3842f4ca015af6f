#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace services {

/// One request to the game server: a method, a path under the server's address, an optional
/// JSON body, and whether it goes with the signed-in player's access token.
struct RemoteRequest {
    std::string method;                  ///< "GET", "POST", "PUT", "PATCH" or "DELETE"
    std::string path;                    ///< "/v1/documents/users/abc", percent-encoded
    std::optional<nlohmann::json> body;  ///< sent as JSON when set
    bool signedIn = true;                ///< send the access token (refreshed once on a 401)

    /// A request of `method` for `path` with `body`, sent with the access token.
    static RemoteRequest Make(std::string method, std::string path,
                              std::optional<nlohmann::json> body = std::nullopt) {
        return RemoteRequest{std::move(method), std::move(path), std::move(body), true};
    }
    /// The same request without the access token (the sign-in endpoints).
    RemoteRequest WithoutToken() && {
        signedIn = false;
        return std::move(*this);
    }
};

}  // namespace services
