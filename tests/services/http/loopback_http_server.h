#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: POSIX sockets, an ephemeral port, one
// connection at a time on a thread of its own, "Connection: close" after every response.
// Header-only so that the game tests can use it too.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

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

    LoopbackHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0) {
            throw std::runtime_error("socket() failed");
        }
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0) {
            ::close(listener);
            throw std::runtime_error("bind()/listen() on 127.0.0.1 failed");
        }
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Loop(); });
    }

    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
        ::close(listener);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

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

    uint16_t Port() const { return port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    /// Requests received so far for `path`.
    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex);
        const auto it = hits.find(path);
        return it == hits.end() ? 0 : it->second;
    }

    /// A loopback port with no listener (bound once, then released): connecting is refused.
    static uint16_t UnusedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void Loop() {
        while (!Stopping()) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                Handle(client);
                ::close(client);
            }
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (Stopping() || std::chrono::steady_clock::now() > deadline) {
                return;
            }
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        const size_t first = request.find(' ');
        const size_t second = request.find(' ', first + 1);
        const std::string path = request.substr(first + 1, second - first - 1);
        Route route;
        {
            std::unique_lock lock(mutex);
            ++hits[path];
            const auto it = routes.find(path);
            if (it == routes.end()) {
                route.status = 404;
                route.reason = "Not Found";
                route.body = "no route for " + path;
                route.contentType = "text/plain";
            } else {
                route = it->second;
            }
            if (route.delay.count() > 0 &&
                wake.wait_for(lock, route.delay, [this] { return stopping; })) {
                return;  // shut down while waiting: no answer
            }
        }
        std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason +
                               "\r\nContent-Type: " + route.contentType +
                               "\r\nContent-Length: " + std::to_string(route.body.size()) +
                               "\r\nConnection: close\r\n\r\n" + route.body;
        size_t sent = 0;
        while (sent < response.size()) {
            const ssize_t n =
                ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
    }

    int listener = -1;
    uint16_t port = 0;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Route> routes;
    std::map<std::string, int> hits;
    std::thread thread;
};

}  // namespace testing_support
