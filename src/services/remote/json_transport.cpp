#include "services/remote/json_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

namespace services {

namespace {

std::once_flag curlInit;

long long NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    return text.substr(start);
}

}  // namespace

struct JsonTransport::Transfer {
    JsonTransport* owner = nullptr;
    std::string body;
    bool tooBig = false;
    bool aborted = false;
    std::string statusLine;
    std::string retryAfter;
};

JsonTransport::JsonTransport(std::string baseUrl, Options options)
    : baseUrl(std::move(baseUrl)), options(std::move(options)) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl = curl_easy_init();
}

JsonTransport::~JsonTransport() {
    if (curl != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(curl));
    }
}

void JsonTransport::Abort(std::chrono::milliseconds grace) {
    abortAt = NowMilliseconds() + std::max<long long>(grace.count(), 0) + 1;
}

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
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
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

    Transfer transfer;
    transfer.owner = this;
    char errorBuffer[CURL_ERROR_SIZE] = {};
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
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip

    // Reset keeps the live connection, so the next request reuses it.
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &JsonTransport::OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(
        handle, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
            auto* t = static_cast<Transfer*>(user);
            const size_t n = size * count;
            if (t->body.size() + n > t->owner->options.maxBodyBytes) {
                t->tooBig = true;
                return size_t{0};
            }
            t->body.append(data, n);
            return n;
        });
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(
        handle, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
            auto* t = static_cast<Transfer*>(user);
            const size_t n = size * count;
            const std::string line = Trimmed(std::string(data, n));
            if (line.rfind("HTTP/", 0) == 0) {
                t->statusLine = line;
                t->retryAfter.clear();
            } else if (line.size() > 12 && curl_strnequal(line.c_str(), "Retry-After:", 12)) {
                t->retryAfter = Trimmed(line.substr(12));
            }
            return n;
        });
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    if (method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (body) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, payload.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(payload.size()));
    }

    const CURLcode code = curl_easy_perform(handle);
    curl_slist_free_all(headers);

    if (code != CURLE_OK) {
        response.kind = RemoteResponse::Kind::ConnectionError;
        if (transfer.aborted) {
            response.error = "The request to the game server at " + baseUrl +
                             " was cancelled because the game is closing.";
        } else if (transfer.tooBig) {
            response.error = "The game server at " + baseUrl + " sent an answer larger than " +
                             std::to_string(options.maxBodyBytes) + " bytes.";
        } else {
            response.error = "Cannot reach the game server at " + baseUrl + ": " +
                             curl_easy_strerror(code) +
                             (errorBuffer[0] != '\0' ? std::string(" (") + errorBuffer + ")" : "") +
                             ". Check the address given with --backend and that the server runs.";
        }
        return response;
    }

    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    response.retryAfter = transfer.retryAfter;
    const std::string text = Trimmed(transfer.body);
    nlohmann::json parsed = nlohmann::json::parse(text.empty() ? "{}" : text, nullptr, false);
    const bool isJson = !parsed.is_discarded();
    if (isJson) {
        response.body = std::move(parsed);
    }
    if (response.status >= 400) {
        response.kind = RemoteResponse::Kind::HttpError;
        response.error = "The game server answered " +
                         (transfer.statusLine.empty() ? "HTTP " + std::to_string(response.status)
                                                      : transfer.statusLine) +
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
