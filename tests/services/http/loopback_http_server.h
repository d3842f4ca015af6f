#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests that answers each path with a fixed answer
// (404 for a path it was not given) and counts the requests per path.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "services/http/loopback_responder.h"

namespace testing_support {

class LoopbackHttpServer {
public:
    /// What the server answers for one path.
    struct Route {
        int status = 200;
        std::string reason = "OK";
        std::string body;
        std::chrono::milliseconds delay{0};  ///< wait before answering (ended by shutdown)
        std::string contentType = "application/json";
    };

    LoopbackHttpServer()
        : responder([this](const LoopbackResponder::Exchange& e) { return Answer(e); }) {}

    /// Answers GET `path` with `route` from now on.
    void Serve(const std::string& path, Route route) {
        std::lock_guard lock(mutex);
        routes[path] = std::move(route);
    }
    /// Answers GET `path` with 200 and `body`.
    void Serve(const std::string& path, std::string body) {
        Route route;
        route.body = std::move(body);
        Serve(path, std::move(route));
    }

    uint16_t Port() const { return responder.Port(); }
    std::string Url(const std::string& path) const { return responder.BaseUrl() + path; }
    /// Requests received so far for `path`.
    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex);
        const auto it = hits.find(path);
        return it == hits.end() ? 0 : it->second;
    }

    /// A loopback port with no listener: connecting is refused.
    static uint16_t UnusedPort() { return LoopbackResponder::UnusedPort(); }

private:
    LoopbackResponder::Answer Answer(const LoopbackResponder::Exchange& exchange) {
        std::lock_guard lock(mutex);
        ++hits[exchange.target];
        LoopbackResponder::Answer answer;
        const auto it = routes.find(exchange.target);
        if (it == routes.end()) {
            answer.status = 404;
            answer.reason = "Not Found";
            answer.body = "no route for " + exchange.target;
            answer.contentType = "text/plain";
            return answer;
        }
        answer.status = it->second.status;
        answer.reason = it->second.reason;
        answer.body = it->second.body;
        answer.contentType = it->second.contentType;
        answer.delay = it->second.delay;
        return answer;
    }

    mutable std::mutex mutex;
    std::map<std::string, Route> routes;
    std::map<std::string, int> hits;
    // Last, so it stops (and stops calling Answer) before the routes go.
    LoopbackResponder responder;
};

}  // namespace testing_support
