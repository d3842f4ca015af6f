#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace services {

/// The one libcurl set-up of every HTTP request the game and the server make (the HTTP client,
/// the game server's JSON transport, the games-platform verifier): timeouts, allowed protocols,
/// redirects, the User-Agent, a cap on the answer's body, the status line and Retry-After of
/// the last response, and one wording of what went wrong.
///
/// A transfer sets up one easy handle for one request; the caller adds its own options (method,
/// headers, body, progress), performs the handle (easy or multi) and reads the outcome here. The
/// transfer must outlive the request: libcurl writes into it.
class CurlTransfer {
public:
    /// Limits of a request.
    struct Limits {
        std::chrono::milliseconds connectTimeout{10'000};  ///< to establish a connection
        std::chrono::milliseconds totalTimeout{30'000};    ///< for a whole transfer; 0: none
        size_t maxBodyBytes = 32u * 1024u * 1024u;         ///< a larger answer ends the transfer
        std::string userAgent = "Quorvell";                ///< the User-Agent header
        std::string protocols = "http,https";              ///< schemes a URL may use
        long maxRedirects = 0;                             ///< http(s) redirects followed; 0: none
    };

    /// Resets `handle` (keeping its live connection) and sets it up for `url` within `limits`.
    CurlTransfer(CURL* handle, const std::string& url, Limits limits);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    /// libcurl's process-wide set-up, once; every owner of a handle calls it first.
    static void InitialiseLibrary();

    /// What went wrong with a transfer that ended with `code` (not CURLE_OK), as a sentence
    /// naming `peer` ("the game server at http://..."): an answer over the cap, or the peer not
    /// reached with libcurl's reason.
    std::string Failure(CURLcode code, const std::string& peer) const;
    /// The HTTP status of the last response (0 before an answer).
    long Status() const;

    /// The answer's body so far.
    std::string& Body() { return body; }
    /// Whether the answer was cut off at the cap.
    bool TooBig() const { return tooBig; }
    /// The status line of the last response ("HTTP/1.1 404 Not Found"), "" before one.
    const std::string& StatusLine() const { return statusLine; }
    /// The last response's Retry-After header, "" without one.
    const std::string& RetryAfter() const { return retryAfter; }
    /// The reason text of `statusLine` (after the code), or "".
    static std::string ReasonOf(const std::string& statusLine);

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);

    CURL* handle;
    Limits limits;
    std::string body;
    bool tooBig = false;
    std::string statusLine;
    std::string retryAfter;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace services
