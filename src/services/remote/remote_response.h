#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace services {

/// The outcome of one request to the game server, telling apart an answer the server gave
/// (success or an HTTP error status), no answer at all, and an answer that is not the JSON the
/// game expects.
struct RemoteResponse {
    enum class Kind {
        Success,          ///< a status below 400 with a JSON body (an empty body reads as {})
        HttpError,        ///< a status of 400 or more; `body` holds its JSON when it had any
        ConnectionError,  ///< no answer: refused, unresolved, timed out, cancelled
        BadResponse,      ///< a success status whose body is not JSON
    };

    Kind kind = Kind::ConnectionError;
    long status = 0;         ///< the HTTP status (0 without an answer)
    nlohmann::json body;     ///< the parsed body (null when there was none or it was not JSON)
    std::string error;       ///< for everything but Success: what went wrong, for people
    std::string retryAfter;  ///< the Retry-After header, when the server sent one

    bool Succeeded() const { return kind == Kind::Success; }
};

}  // namespace services
