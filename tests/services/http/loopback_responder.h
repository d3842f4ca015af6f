/*
 * Carries each request from the socket to the handler and the handler's answer back. The
 * constructor binds, learns its port and starts the thread; the thread polls for a client, reads
 * head and body, calls the handler, waits out the delay and sends. The stopping flag is shared
 * under the mutex between the destructor and that thread, whose polling and delay loops look at it
 * every few milliseconds, so a silent peer does not hold up shutdown for long. The handler runs on
 * the responder's thread, so state it shares with the test needs a lock of its own.
 */
#pragma once

// A small HTTP/1.1 responder on 127.0.0.1 for tests: POSIX sockets, an ephemeral port, one
// connection at a time on a thread of its own, requests with bodies, and a handler that makes
// each answer. Every answer closes its connection. Header-only so that every test folder can
// use it. (Fixed answers by path: LoopbackHttpServer.)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class LoopbackResponder {
public:
    /// One request as it arrived.
    struct Exchange {
        std::string method;
        std::string target;         ///< the path as sent, still percent-encoded
        std::string authorization;  ///< the Authorization header ("" without one)
        std::string body;
    };
    /// The answer to one request.
    struct Answer {
        int status = 200;
        std::string reason = "Status";  ///< the status line's reason phrase, sent as it is
        std::string body = "{}";
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
        std::chrono::milliseconds delay{0};  ///< wait before answering (ended by shutdown)
    };
    using Handler = std::function<Answer(const Exchange&)>;

    // The thread starts last because Loop uses the listener at once. When bind() or listen() fails
    // the socket is closed by hand, since no destructor runs for an object whose constructor
    // throws.
    explicit LoopbackResponder(Handler handler) : handler(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0) {
            throw std::runtime_error("socket() failed");
        }
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays zero here, which asks the system to pick a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0) {
            ::close(listener);
            throw std::runtime_error("bind()/listen() on 127.0.0.1 failed");
        }
        // Asks which port the system picked; it comes back in network byte order, hence ntohs.
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Loop(); });
    }

    // The order matters: set the flag, join, then close. Closing first would leave Loop polling a
    // descriptor that is gone or already reused. The handler can still be running until join()
    // returns, so what it uses has to outlive this object.
    ~LoopbackResponder() {
        {
            // The lock ends with this block; held across join() it would deadlock with Stopping(),
            // which takes the same mutex.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        thread.join();
        ::close(listener);
    }

    // The thread holds `this` and the object owns the socket, so it must stay in one place.
    LoopbackResponder(const LoopbackResponder&) = delete;
    LoopbackResponder& operator=(const LoopbackResponder&) = delete;

    /// "http://127.0.0.1:PORT".
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    /// The port it listens on.
    uint16_t Port() const { return port; }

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
            // The 20 ms limit brings the loop back to Stopping() even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // Runs to its end before the next accept, so handler calls never overlap; further
                // clients wait in the listen queue.
                Handle(client);
                ::close(client);
            }
        }
    }

    // Reads until `done(text)` holds; false when the peer closed, the test stops or 5 s pass.
    bool ReadUntil(int client, std::string& text, const std::function<bool()>& done) {
        char buffer[4096];
        // The limit is per call: head and body get five seconds each.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Tested before any read, so a body that arrived together with the head needs no further
        // recv().
        while (!done()) {
            if (Stopping() || std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return false;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    // Looks a header up by its lower-case name; the first match wins and "" means there is none.
    // The search starts after the first line break, which skips the request line: in "GET /
    // HTTP/1.1\r\nContent-Length: 12\r\n" the name "content-length" gives "12".
    static std::string Header(const std::string& head, const std::string& name) {
        size_t at = 0;
        while ((at = head.find("\r\n", at)) != std::string::npos) {
            at += 2;
            const size_t colon = head.find(':', at);
            const size_t end = head.find("\r\n", at);
            // A line without a colon of its own is skipped; a colon beyond `end` belongs to a
            // later line.
            if (colon == std::string::npos || colon > end) {
                continue;
            }
            std::string key = head.substr(at, colon - at);
            for (char& c : key) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (key == name) {
                std::string value = head.substr(colon + 1, end - colon - 1);
                while (!value.empty() && value.front() == ' ') {
                    value.erase(0, 1);
                }
                return value;
            }
        }
        return "";
    }

    void Handle(int client) {
        std::string text;
        if (!ReadUntil(client, text, [&] { return text.find("\r\n\r\n") != std::string::npos; })) {
            return;
        }
        const size_t headEnd = text.find("\r\n\r\n");
        // The two extra characters keep the line break of the last header, which Header needs to
        // find where its value ends.
        const std::string head = text.substr(0, headEnd + 2);
        const std::string length = Header(head, "content-length");
        const size_t bodyLength = length.empty() ? 0 : std::stoul(length);
        // Four characters of blank line sit between head and body: with headEnd 40 and a length of
        // 5, the text is complete at 49.
        if (!ReadUntil(client, text, [&] { return text.size() >= headEnd + 4 + bodyLength; })) {
            return;
        }
        Exchange exchange;
        // For "PUT /v1/x HTTP/1.1" the spaces are at 3 and 9, so the method is "PUT" and the
        // target the five characters from 4.
        const size_t first = head.find(' ');
        const size_t second = head.find(' ', first + 1);
        exchange.method = head.substr(0, first);
        exchange.target = head.substr(first + 1, second - first - 1);
        exchange.authorization = Header(head, "authorization");
        exchange.body = text.substr(headEnd + 4, bodyLength);

        const Answer answer = handler(exchange);
        const auto answerAt = std::chrono::steady_clock::now() + answer.delay;
        while (std::chrono::steady_clock::now() < answerAt) {
            // Leaves without answering, so a long delay does not keep the destructor waiting.
            if (Stopping()) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason +
                               "\r\nContent-Type: " + answer.contentType +
                               "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                               "\r\nConnection: close\r\n";
        for (const auto& [name, value] : answer.headers) {
            response += name + ": " + value + "\r\n";
        }
        response += "\r\n" + answer.body;
        size_t sent = 0;
        while (sent < response.size()) {
            // send() may take only part of the data, so the loop goes on from `sent`. MSG_NOSIGNAL
            // turns a vanished client into an error result instead of a SIGPIPE that would end the
            // test process.
            const ssize_t n =
                ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
    }

    Handler handler;
    int listener = -1;
    uint16_t port = 0;
    std::mutex mutex;
    bool stopping = false;
    std::thread thread;
};

}  // namespace testing_support
