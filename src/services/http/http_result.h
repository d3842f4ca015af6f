#pragma once

#include <string>

namespace services {

/// The outcome of one HTTP GET, telling success, connection errors and HTTP error statuses apart.
struct HttpResult {
    enum class Kind {
        Success,  ///< a response with a status below 400 (or a file:// read); `body` holds it
        ConnectionError,  ///< no response: refused, unresolved, timed out, missing file...
        HttpError,        ///< a response with a status of 400 or more
    };

    Kind kind = Kind::ConnectionError;
    /// The response body as text (also kept for an HTTP error status; empty on a connection error).
    std::string body;
    /// The HTTP status code (0 for file:// and for connection errors).
    long status = 0;
    /// The status's reason text ("Not Found"); empty unless the server sent or HTTP defines one.
    std::string statusText;
    /// The client's error text: curl's message for a connection error ("Couldn't connect to
    /// server: ..."), "HTTP/1.1 404 Not Found" for an HTTP error; empty on success.
    std::string error;

    bool Succeeded() const { return kind == Kind::Success; }
    bool IsConnectionError() const { return kind == Kind::ConnectionError; }
    bool IsHttpError() const { return kind == Kind::HttpError; }
};

}  // namespace services
