#include "services/http/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <utility>

#include "engine/core/main_thread_queue.h"

namespace services {

struct HttpClient::Shared {
    std::atomic<bool> alive{true};    ///< false once the client is destroyed: drop deliveries
    std::atomic<bool> cancel{false};  ///< true while shutting down: abort the transfer under way
    CURLM* multi = nullptr;           ///< the worker's transfer loop; woken to cancel at once
};

namespace {

std::once_flag curlInit;

struct Transfer {
    std::string body;
    size_t maxBody = 0;
    bool tooBig = false;
    std::string statusLine;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        t->tooBig = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    if (line.rfind("HTTP/", 0) == 0) {
        t->statusLine = line;  // the last response of a redirect chain wins
    }
    return n;
}

const char* StandardReason(long code) {
    switch (code) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// The reason text of a status line "HTTP/1.1 404 Not Found" (after the code), or "".
std::string ReasonOf(const std::string& statusLine) {
    const size_t first = statusLine.find(' ');
    if (first == std::string::npos) {
        return "";
    }
    const size_t second = statusLine.find(' ', first + 1);
    return second == std::string::npos ? "" : statusLine.substr(second + 1);
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : HttpClient(engine::MainThreadQueue::Main(), options) {}

HttpClient::HttpClient(engine::MainThreadQueue& queue, Options options)
    : queue(queue), options(std::move(options)), shared(std::make_shared<Shared>()) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    shared->multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        pending.clear();
        shared->alive = false;
        shared->cancel = true;
    }
    wake.notify_all();
    if (shared->multi != nullptr) {
        curl_multi_wakeup(shared->multi);  // ends a transfer's wait at once
    }
    if (worker.joinable()) {
        worker.join();
    }
    if (shared->multi != nullptr) {
        curl_multi_cleanup(shared->multi);
        shared->multi = nullptr;
    }
}

void HttpClient::Get(std::string url, Completion onDone) {
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            return;
        }
        pending.push_back(Request{std::move(url), std::move(onDone)});
    }
    wake.notify_one();
}

size_t HttpClient::InFlight() const {
    std::lock_guard lock(mutex);
    return pending.size() + active;
}

void HttpClient::Run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            if (stopping) {
                return;
            }
            request = std::move(pending.front());
            pending.pop_front();
            active = 1;
        }
        HttpResult result = Perform(request.url);
        std::lock_guard lock(mutex);
        active = 0;
        if (stopping) {
            return;  // abandoned: the client is being destroyed
        }
        queue.Post(
            [shared = shared, onDone = std::move(request.onDone), result = std::move(result)]() {
                if (shared->alive && onDone) {
                    onDone(result);
                }
            });
    }
}

HttpResult HttpClient::Perform(const std::string& url) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr || shared->multi == nullptr) {
        if (curl != nullptr) {
            curl_easy_cleanup(curl);
        }
        result.kind = HttpResult::Kind::ConnectionError;
        result.error = "Cannot start an HTTP transfer: libcurl could not be initialised";
        return result;
    }
    Transfer transfer;
    transfer.maxBody = options.maxBodyBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

    // The transfer runs in the worker's multi handle so that the destructor can wake its wait.
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    curl_multi_add_handle(shared->multi, curl);
    for (;;) {
        int running = 0;
        const CURLMcode mc = curl_multi_perform(shared->multi, &running);
        if (mc != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (shared->cancel) {
            cancelled = true;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(shared->multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                    code = message->data.result;
                }
            }
            break;
        }
        curl_multi_poll(shared->multi, nullptr, 0, 1000, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(shared->multi, curl);
    curl_easy_cleanup(curl);

    if (cancelled) {
        result.kind = HttpResult::Kind::ConnectionError;
        result.error = "The request was cancelled";
        return result;
    }

    if (code != CURLE_OK) {
        result.kind = HttpResult::Kind::ConnectionError;
        if (transfer.tooBig) {
            result.error = "The response body is larger than " +
                           std::to_string(options.maxBodyBytes) + " bytes";
        } else {
            result.error = curl_easy_strerror(code);
            if (errorBuffer[0] != '\0') {
                result.error += std::string(": ") + errorBuffer;
            }
        }
        return result;
    }
    result.status = status;
    result.body = std::move(transfer.body);
    if (status >= 400) {
        result.kind = HttpResult::Kind::HttpError;
        result.statusText = ReasonOf(transfer.statusLine);
        if (result.statusText.empty()) {
            result.statusText = StandardReason(status);
        }
        result.error = transfer.statusLine.empty() || ReasonOf(transfer.statusLine).empty()
                           ? "HTTP " + std::to_string(status) +
                                 (result.statusText.empty() ? "" : " " + result.statusText)
                           : transfer.statusLine;
        return result;
    }
    result.kind = HttpResult::Kind::Success;
    return result;
}

}  // namespace services
