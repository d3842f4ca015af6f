/*
 * Performs one blocking JSON request at a time on a kept libcurl handle and sorts the outcome into
 * connection error, HTTP error status, non-JSON answer or success. Perform builds the headers and
 * payload, lets a CurlTransfer set up the handle, adds its own options, runs the transfer and
 * reads the answer back from that CurlTransfer. Abort only stores a deadline in an atomic; Perform
 * tests it before starting and OnProgress tests it while curl runs, which is how another thread
 * can end a request.
 */
#include "services/remote/json_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace services {

namespace {

// Steady clock, so that a change to the system's time of day cannot move an abort deadline.
long long NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// What the progress callback reads and marks.
struct JsonTransport::Transfer {
    JsonTransport* owner = nullptr;
    // Tells a stop asked for through Abort from curl's other failures, so that Perform can choose
    // the message.
    bool aborted = false;
};

JsonTransport::JsonTransport(std::string baseUrl, Options options)
    : baseUrl(std::move(baseUrl)), options(std::move(options)) {
    // The library's global set-up has to come before the first handle. A null handle is not
    // reported here but by each Perform.
    CurlTransfer::InitialiseLibrary();
    curl = curl_easy_init();
}

JsonTransport::~JsonTransport() {
    if (curl != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(curl));
    }
}

void JsonTransport::Abort(std::chrono::milliseconds grace) {
    // With the clock at 5000 and a grace of 200 the deadline is 5201; a negative grace counts as
    // 0. The added 1 keeps the sum from being 0, which would mean that no abort was asked.
    abortAt = NowMilliseconds() + std::max<long long>(grace.count(), 0) + 1;
}

// curl calls this during the transfer even when no data moves, so a silent server is given up on
// too.
int JsonTransport::OnProgress(void* user, long long, long long, long long, long long) {
    auto* transfer = static_cast<Transfer*>(user);
    const long long at = transfer->owner->abortAt.load();
    if (at != 0 && NowMilliseconds() >= at) {
        transfer->aborted = true;
        return 1;  // makes curl stop with CURLE_ABORTED_BY_CALLBACK
    }
    return 0;
}

std::string JsonTransport::EncodeSegment(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes of 0x80
        // and above.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: '/' is 0x2F and becomes %2F.
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0F];
        }
    }
    return encoded;
}

RemoteResponse JsonTransport::Perform(const std::string& method, const std::string& path,
                                      const std::optional<nlohmann::json>& body,
                                      const std::string& bearer) {
    RemoteResponse response;
    const std::string url = baseUrl + path;
    auto* handle = static_cast<CURL*>(curl);
    if (handle == nullptr) {
        response.error = "Cannot start a request to the game server: libcurl could not be set up.";
        return response;
    }
    if (const long long at = abortAt.load(); at != 0 && NowMilliseconds() >= at) {
        response.error = "The request to the game server at " + baseUrl +
                         " was cancelled because the game is closing.";
        return response;
    }

    Transfer progress;
    progress.owner = this;
    const std::string payload = body ? body->dump() : std::string();

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: application/json");
    if (body) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
    }
    std::string authorization;
    if (!bearer.empty()) {
        authorization = "Authorization: Bearer " + bearer;
        headers = curl_slist_append(headers, authorization.c_str());
    }
    // A header name with nothing after its colon tells curl to leave that header out.
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip

    // The set-up resets the handle but keeps its live connection, so the next request reuses it.
    CurlTransfer transfer(handle, url, options);
    // These options must follow the CurlTransfer, whose reset would wipe them if they were set
    // earlier.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    // Progress calls are off by default; without this OnProgress would not run and Abort could not
    // end a transfer under way.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &JsonTransport::OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &progress);
    if (method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (body) {
        // curl keeps this pointer without copying the bytes, so payload has to live until
        // curl_easy_perform returns.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, payload.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(payload.size()));
    }

    const CURLcode code = curl_easy_perform(handle);
    // curl only borrows the list, so it is freed here on success and failure alike.
    curl_slist_free_all(headers);

    if (code != CURLE_OK) {
        response.kind = RemoteResponse::Kind::ConnectionError;
        if (progress.aborted) {
            response.error = "The request to the game server at " + baseUrl +
                             " was cancelled because the game is closing.";
        } else {
            response.error = transfer.Failure(code, "the game server at " + baseUrl);
            // An answer refused for its size did come from a server, so the hint about the address
            // would mislead.
            if (!transfer.TooBig()) {
                response.error +=
                    " Check the address given with --backend and that the server runs.";
            }
        }
        return response;
    }

    response.status = transfer.Status();
    response.retryAfter = transfer.RetryAfter();
    const std::string& text = transfer.Body();
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    // A blank body, such as that of a 204, is read as an empty object and not as bad JSON. The
    // final false turns exceptions off: malformed text gives a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(blank ? "{}" : text, nullptr, false);
    const bool isJson = !parsed.is_discarded();
    if (isJson) {
        response.body = std::move(parsed);
    }
    // Tested before the JSON check, so a 502 with an HTML page is an HttpError and not a
    // BadResponse. A JSON body was already stored above, so the caller can read the server's error
    // details.
    if (response.status >= 400) {
        response.kind = RemoteResponse::Kind::HttpError;
        response.error = "The game server answered " +
                         (transfer.StatusLine().empty() ? "HTTP " + std::to_string(response.status)
                                                        : transfer.StatusLine()) +
                         " to " + method + " " + path + ".";
        return response;
    }
    if (!isJson) {
        response.kind = RemoteResponse::Kind::BadResponse;
        response.error = "The game server at " + baseUrl + " answered " + method + " " + path +
                         " with something that is not JSON; is --backend the game server's "
                         "address?";
        return response;
    }
    response.kind = RemoteResponse::Kind::Success;
    return response;
}

}  // namespace services
