#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "server/api_response.h"

namespace server {

/// A refused or failed request: the HTTP status and the error the client rebuilds as a
/// ServiceError (domain, code, message). Thrown by the handlers, answered by the router.
class ApiError : public std::runtime_error {
public:
    /// The domain of the server's own refusals (bad body, no token, forbidden): "server".
    static constexpr const char* DOMAIN = "server";

    /// An error with `status`, in `domain` with `code`, saying `message`.
    ApiError(int status, std::string domain, int code, const std::string& message)
        : std::runtime_error(message), status(status), domain(std::move(domain)), code(code) {}

    /// 400: the body or the path is malformed; `message` says what is wrong.
    static ApiError BadRequest(const std::string& message) {
        return ApiError(400, DOMAIN, 400, message);
    }
    /// 401: no valid access token.
    static ApiError Unauthorized(const std::string& message) {
        return ApiError(401, DOMAIN, 401, message);
    }
    /// 403: the player may not do this.
    static ApiError Forbidden(const std::string& message) {
        return ApiError(403, DOMAIN, 403, message);
    }
    /// 404: no such endpoint.
    static ApiError NotFound(const std::string& message) {
        return ApiError(404, DOMAIN, 404, message);
    }

    /// Also answer "Retry-After: `seconds`".
    ApiError& RetryAfter(std::int64_t seconds) {
        retryAfter = seconds;
        return *this;
    }

    /// The answer: {"error": {"domain", "code", "message"}} (plus "retryAfter" when set);
    /// bytes of the message that are not UTF-8 are replaced.
    ApiResponse ToResponse() const;
    /// The answer to a request the server failed to answer (500), a fixed text: making it
    /// cannot fail on anything the request holds.
    static ApiResponse InternalFailure();
    /// Its body.
    static constexpr const char* INTERNAL_FAILURE_BODY =
        R"({"error":{"domain":"server","code":500,"message":"The server failed to answer; try again later."}})";

    int status;
    std::string domain;
    int code;
    std::int64_t retryAfter = 0;  ///< seconds; 0 for none
};

}  // namespace server
