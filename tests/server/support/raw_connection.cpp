/*
 * Opens a plain TCP socket to a loopback port, so tests can send exact bytes and see how the
 * server answers and whether it hangs up. Send and ReceiveUntilClosed work on the connection,
 * while the static helpers pick the status and body out of the received text. Closed has a meaning
 * only after a receive.
 */
#include "server/support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace server_testing {

RawConnection::RawConnection(std::uint16_t port) {
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
}

RawConnection::~RawConnection() {
    if (socket >= 0) {
        ::close(socket);
    }
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return, where SIGPIPE would end the test process.
        const ssize_t now = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (now <= 0) {
            return false;
        }
        sent += static_cast<size_t>(now);
    }
    return true;
}

std::string RawConnection::ReceiveUntilClosed(std::chrono::milliseconds wait) {
    std::string text;
    char chunk[4096];
    for (;;) {
        pollfd ready{socket, POLLIN, 0};
        // The wait starts afresh for each chunk, so it limits silence and not the total time.
        // Running out leaves closed as it was.
        if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
            return text;
        }
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed = true;
            return text;
        }
        text.append(chunk, static_cast<size_t>(got));
    }
}

int RawConnection::StatusOf(const std::string& text) {
    // In "HTTP/1.1 400 Bad Request" the status takes positions 9 to 11, so at least 12 characters
    // are needed.
    if (text.rfind("HTTP/1.", 0) != 0 || text.size() < 12) {
        return 0;
    }
    return std::stoi(text.substr(9, 3));
}

std::string RawConnection::BodyOf(const std::string& text) {
    const size_t blank = text.find("\r\n\r\n");
    return blank == std::string::npos ? "" : text.substr(blank + 4);
}

std::uint16_t RawConnection::PortOf(const std::string& baseUrl) {
    // The last colon is the one before the port; the first belongs to "http:".
    return static_cast<std::uint16_t>(std::stoi(baseUrl.substr(baseUrl.rfind(':') + 1)));
}

}  // namespace server_testing
