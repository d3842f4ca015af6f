/*
 * Prepares a caller's curl easy handle for one request, gathers the answer as libcurl delivers it,
 * and words what went wrong. The constructor registers the object itself as the target of both
 * callbacks, so it must stay at its address until the transfer ends. OnBody and OnHeader fill the
 * body, status line and retry hint during the transfer, and the other methods interpret them
 * afterwards. Status asks the handle itself, so it has to be called before the handle is cleaned
 * up.
 */
#include "services/http/curl_transfer.h"

#include <cctype>
#include <mutex>
#include <utility>

namespace services {

namespace {

// The casts matter because isspace is undefined for negative char values. Header lines arrive with
// their line ending, which this removes.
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

std::string Capitalised(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

}  // namespace

void CurlTransfer::InitialiseLibrary() {
    // curl_global_init must not run twice at the same time; call_once makes other threads wait
    // until the first call is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(CURL* handle, const std::string& url, Limits limits)
    : handle(handle), limits(std::move(limits)) {
    // Has to come first, since it clears every option set on the handle.
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // The parameter of the same name has been moved from, so the member is read through this->.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, this->limits.protocols.c_str());
    // Redirects are held to http and https whatever limits.protocols allows for the first URL.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, this->limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, this->limits.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(this->limits.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(this->limits.totalTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, this->limits.userAgent.c_str());
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlTransfer*>(user);
    const size_t n = size * count;
    // A piece that would pass the cap is refused whole: with a cap of 10 and 8 bytes held, 4 more
    // are dropped and the body stays at 8.
    if (transfer->body.size() + n > transfer->limits.maxBodyBytes) {
        transfer->tooBig = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, n);
    return n;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlTransfer*>(user);
    const size_t n = size * count;
    const std::string line = Trimmed(std::string(data, n));
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->statusLine = line;  // the last response of a redirect chain wins
        // A Retry-After from an earlier response must not be taken for one of the last.
        transfer->retryAfter.clear();
    } else if (line.size() > 12 && curl_strnequal(line.c_str(), "Retry-After:", 12)) {
        // "Retry-After:" is 12 characters long, so "Retry-After: 30" leaves "30".
        transfer->retryAfter = Trimmed(line.substr(12));
    }
    return n;
}

std::string CurlTransfer::Failure(CURLcode code, const std::string& peer) const {
    // Checked first because curl reports the cap as a write error, which would read as if the peer
    // could not be reached.
    if (tooBig) {
        return Capitalised(peer) + " sent an answer larger than " +
               std::to_string(limits.maxBodyBytes) + " bytes.";
    }
    std::string reason = curl_easy_strerror(code);
    if (errorBuffer[0] != '\0') {
        reason += std::string(" (") + errorBuffer + ")";
    }
    return "Cannot reach " + peer + ": " + reason + ".";
}

long CurlTransfer::Status() const {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Takes what follows the second space: in "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so
// the text from 13 on is returned. "HTTP/2 404" has no second space and gives "".
std::string CurlTransfer::ReasonOf(const std::string& statusLine) {
    const size_t first = statusLine.find(' ');
    if (first == std::string::npos) {
        return "";
    }
    const size_t second = statusLine.find(' ', first + 1);
    return second == std::string::npos ? "" : statusLine.substr(second + 1);
}

}  // namespace services
