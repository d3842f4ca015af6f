#include "server/api_error.h"

#include <nlohmann/json.hpp>

namespace server {

ApiResponse ApiError::ToResponse() const {
    nlohmann::json error{{"domain", domain}, {"code", code}, {"message", what()}};
    ApiResponse response;
    response.status = status;
    if (retryAfter > 0) {
        error["retryAfter"] = retryAfter;
        response.headers.emplace_back("Retry-After", std::to_string(retryAfter));
    }
    // A message may quote what the client sent: bytes that are not UTF-8 become U+FFFD, so
    // that every error can be written as JSON.
    response.body = nlohmann::json{{"error", error}}.dump(-1, ' ', false,
                                                          nlohmann::json::error_handler_t::replace);
    return response;
}

ApiResponse ApiError::InternalFailure() {
    return ApiResponse::Json(INTERNAL_FAILURE_BODY, 500);
}

}  // namespace server
