#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace server_testing {

/// A plain TCP connection to a loopback port, for sending bytes no HTTP client would send
/// (malformed framing, bytes that are not UTF-8 in the request line).
class RawConnection {
public:
    /// Connects to 127.0.0.1:`port`; throws std::runtime_error when it cannot.
    explicit RawConnection(std::uint16_t port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Sends all of `bytes` (false when the server has closed the connection).
    bool Send(const std::string& bytes);
    /// Everything the server sends until it closes the connection or `wait` passes without
    /// a byte.
    std::string ReceiveUntilClosed(std::chrono::milliseconds wait);
    /// True when the server closed the connection (the last receive ended with end of file).
    bool Closed() const { return closed; }

    /// The status of the first answer in `text` ("HTTP/1.1 400 ..."), or 0 for none.
    static int StatusOf(const std::string& text);
    /// The body of the first answer in `text` (after the blank line).
    static std::string BodyOf(const std::string& text);
    /// The port of a base address "http://127.0.0.1:PORT".
    static std::uint16_t PortOf(const std::string& baseUrl);

private:
    int socket = -1;
    bool closed = false;
};

}  // namespace server_testing
