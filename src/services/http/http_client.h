#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/http/curl_transfer.h"
#include "services/http/http_result.h"

namespace engine {
class MainThreadQueue;
}

namespace services {

/// HTTP GET over libcurl on a worker thread of its own (http, https and file:// URLs). Each
/// result is handed back to the main thread through a MainThreadQueue and its completion action
/// runs there when the frame loop drains the queue — never inside `Get`. Requests run one after
/// another in the order they were made.
///
/// Destroying the client abandons what is still queued, cancels the transfer under way, and
/// joins the worker; no completion action of this client runs after its destruction, even one
/// whose result already waits in the main-thread queue.
class HttpClient {
public:
    /// Limits of every request: file:// URLs too, and up to 5 http(s) redirects followed.
    struct Options : CurlTransfer::Limits {
        Options() {
            protocols = "http,https,file";
            maxRedirects = 5;
        }
    };

    /// A completion action; it runs on the main thread.
    using Completion = std::function<void(const HttpResult&)>;

    /// A client that delivers through the application's queue (MainThreadQueue::Main()).
    HttpClient();
    /// A client that delivers through the application's queue, with `options`.
    explicit HttpClient(Options options);
    /// A client that delivers through `queue` (it must outlive the client's deliveries).
    HttpClient(engine::MainThreadQueue& queue, Options options);
    ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends a GET for `url`; `onDone` (may be empty) later receives the result on the main thread.
    void Get(std::string url, Completion onDone);
    /// Requests queued or under way whose results have not been posted yet.
    size_t InFlight() const;

private:
    struct Request {
        std::string url;
        Completion onDone;
    };
    struct Shared;  // state the posted deliveries check after the client may be gone

    void Run();
    HttpResult Perform(const std::string& url);

    engine::MainThreadQueue& queue;
    Options options;
    std::shared_ptr<Shared> shared;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> pending;
    size_t active = 0;
    bool stopping = false;
    std::thread worker;
};

}  // namespace services
