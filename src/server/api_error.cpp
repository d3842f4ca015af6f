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
    response.body = nlohmann::json{{"error", error}}.dump();
    return response;
}

}  // namespace server
