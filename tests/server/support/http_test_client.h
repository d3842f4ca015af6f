#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace server_testing {

/// One answer the server gave.
struct HttpAnswer {
    long status = 0;                             ///< HTTP status (0: no answer)
    std::string text;                            ///< the body as received
    nlohmann::json body;                         ///< the body parsed (null when not JSON)
    std::map<std::string, std::string> headers;  ///< headers, names in lower case

    /// The error domain and code of an error body ("" and 0 without one).
    std::string ErrorDomain() const;
    int ErrorCode() const;
};

/// A small blocking HTTP client on libcurl for the tests, speaking to one loopback base
/// address and keeping its connection alive between requests.
class HttpTestClient {
public:
    /// A client of `baseUrl` ("http://127.0.0.1:PORT").
    explicit HttpTestClient(std::string baseUrl);
    ~HttpTestClient();
    HttpTestClient(const HttpTestClient&) = delete;
    HttpTestClient& operator=(const HttpTestClient&) = delete;

    /// Sends `method` `path` with the raw `body` ("" for none) and, unless empty, the Bearer
    /// `token`.
    HttpAnswer Send(const std::string& method, const std::string& path,
                    const std::string& body = "", const std::string& token = "");
    /// Sends `json` as the body.
    HttpAnswer Json(const std::string& method, const std::string& path, const nlohmann::json& json,
                    const std::string& token = "");

private:
    std::string baseUrl;
    void* curl;
};

}  // namespace server_testing
