#pragma once

#include <string>

namespace server {

/// One HTTP request as the API handlers see it, free of the network layer.
struct ApiRequest {
    std::string method;         ///< "GET", "POST", "PUT", "PATCH", "DELETE"
    std::string path;           ///< the target without its query ("/v1/documents/levels/3")
    std::string authorization;  ///< the Authorization header ("" without one)
    std::string body;           ///< the body (JSON for the API)
    std::string peerAddress;    ///< the client's address ("127.0.0.1")
};

}  // namespace server
