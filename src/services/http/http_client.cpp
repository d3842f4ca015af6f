/*
 * Fetches URLs one after another on a worker thread and hands each result to a task queue, where
 * the caller's completion runs. Get appends to the pending list, Run takes requests from it,
 * Perform does the transfer, and a posted closure delivers the outcome. The mutex guards the
 * pending list, the active count and the stopping flag, while the atomics in Shared are also read
 * without it. Destruction drops waiting requests, interrupts the running one and joins the worker
 * before the multi handle is freed.
 */
#include "services/http/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <utility>

#include "engine/core/main_thread_queue.h"

namespace services {

// Posted closures hold this through a shared_ptr, so a delivery that runs after the client is gone
// can still read the alive flag.
struct HttpClient::Shared {
    std::atomic<bool> alive{true};    ///< false once the client is destroyed: drop deliveries
    std::atomic<bool> cancel{false};  ///< true while shutting down: abort the transfer under way
    CURLM* multi = nullptr;           ///< the worker's transfer loop; woken to cancel at once
};

namespace {

// Stands in for a missing reason text, as with HTTP/2, whose status lines carry none. Codes not
// listed give "".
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

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : HttpClient(engine::MainThreadQueue::Main(), options) {}

HttpClient::HttpClient(engine::MainThreadQueue& queue, Options options)
    : queue(queue), options(std::move(options)), shared(std::make_shared<Shared>()) {
    // The library is set up before the multi handle is made, and the thread starts last because
    // Run uses the members at once. If curl_multi_init fails, the null handle makes Perform report
    // an error for each request.
    CurlTransfer::InitialiseLibrary();
    shared->multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        // Setting stopping under the mutex means the worker cannot miss it between testing its
        // condition and going to sleep.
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
        // Perform uses the multi handle until the worker has ended, so the join must precede the
        // cleanup.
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
        // A request made during shutdown is dropped, and its completion is not called.
        if (stopping) {
            return;
        }
        pending.push_back(Request{std::move(url), std::move(onDone)});
    }
    wake.notify_one();
}

size_t HttpClient::InFlight() const {
    std::lock_guard lock(mutex);
    // The active count is 0 or 1. A result that is posted but not yet delivered no longer counts.
    return pending.size() + active;
}

void HttpClient::Run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex);
            // The predicate covers spurious wake-ups as well as requests added before the wait
            // began.
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            if (stopping) {
                return;
            }
            request = std::move(pending.front());
            pending.pop_front();
            // Set under the same lock as the removal, so InFlight cannot see the request in
            // neither place.
            active = 1;
        }
        // Runs without the mutex, so Get and InFlight do not wait for the network.
        HttpResult result = Perform(request.url);
        std::lock_guard lock(mutex);
        active = 0;
        if (stopping) {
            return;  // abandoned: the client is being destroyed
        }
        // Posted with the mutex still held, so the destructor cannot set stopping between the
        // check and the post. The closure captures shared and not this, because it may outlive the
        // client.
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
    CurlTransfer transfer(curl, url, options);

    // The transfer runs in the worker's multi handle so that the destructor can wake its wait.
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    curl_multi_add_handle(shared->multi, curl);
    for (;;) {
        int running = 0;
        const CURLMcode mc = curl_multi_perform(shared->multi, &running);
        if (mc != CURLM_OK) {
            // A failure of the multi interface has no easy code of its own; this one sends it
            // through the ordinary error path below.
            code = CURLE_FAILED_INIT;
            break;
        }
        // Checked after each round: the destructor's wakeup ends the poll, and the loop then comes
        // back here.
        if (shared->cancel) {
            cancelled = true;
            break;
        }
        if (running == 0) {
            int left = 0;
            // The multi interface gives a transfer's result code only through these messages;
            // without reading them a failed transfer would look like CURLE_OK.
            while (CURLMsg* message = curl_multi_info_read(shared->multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                    code = message->data.result;
                }
            }
            break;
        }
        // Waits up to a second for socket activity; a wakeup sent just before the call still makes
        // it return at once.
        curl_multi_poll(shared->multi, nullptr, 0, 1000, nullptr);
    }
    // Status reads the easy handle, so it must come before the cleanup. The handle also has to
    // leave the multi handle before it is freed.
    const long status = transfer.Status();
    curl_multi_remove_handle(shared->multi, curl);
    curl_easy_cleanup(curl);

    if (cancelled) {
        result.kind = HttpResult::Kind::ConnectionError;
        result.error = "The request was cancelled";
        return result;
    }

    if (code != CURLE_OK) {
        result.kind = HttpResult::Kind::ConnectionError;
        // This still works after the cleanup because Failure reads only the transfer's own
        // members.
        result.error = transfer.Failure(code, url);
        return result;
    }
    result.status = status;
    result.body = std::move(transfer.Body());
    // A status below 400 counts as success, including a redirect that was not followed.
    if (status >= 400) {
        result.kind = HttpResult::Kind::HttpError;
        result.statusText = CurlTransfer::ReasonOf(transfer.StatusLine());
        if (result.statusText.empty()) {
            result.statusText = StandardReason(status);
        }
        // A status line with a reason is used as it is; otherwise one is built: "HTTP/2 404"
        // becomes "HTTP 404 Not Found", and an unlisted 418 without a reason becomes "HTTP 418".
        result.error =
            transfer.StatusLine().empty() || CurlTransfer::ReasonOf(transfer.StatusLine()).empty()
                ? "HTTP " + std::to_string(status) +
                      (result.statusText.empty() ? "" : " " + result.statusText)
                : transfer.StatusLine();
        return result;
    }
    result.kind = HttpResult::Kind::Success;
    return result;
}

}  // namespace services
