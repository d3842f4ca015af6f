#pragma once

#include <string>
#include <utility>
#include <vector>

namespace server {

/// One HTTP answer as the API handlers make it.
struct ApiResponse {
    int status = 200;                                          ///< HTTP status
    std::string body;                                          ///< the body
    std::string contentType = "application/json";              ///< its media type
    std::vector<std::pair<std::string, std::string>> headers;  ///< extra headers

    /// A JSON answer with `status` and the JSON text `body`.
    static ApiResponse Json(std::string body, int status = 200) {
        ApiResponse response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }
};

}  // namespace server
