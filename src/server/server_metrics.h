#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace server {

/// Request counts and latencies, and the open connections, shown by GET /metrics in the
/// Prometheus text format. Safe to use from every thread.
class ServerMetrics {
public:
    /// Upper bounds of the latency histogram's buckets, in seconds (then +Inf).
    static constexpr std::array<double, 12> BUCKETS{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                    0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

    /// Counts one answered request of `route` (the endpoint pattern) with `method` and
    /// `status`, which took `seconds`.
    void Record(const std::string& route, const std::string& method, int status, double seconds);
    /// Counts a failure the server caught and answered with 500 (an exception no handler
    /// expected), or a request the network layer could not hand on.
    void FailureCaught() { ++failures; }
    /// Counts a connection refused because its address holds too many already.
    void ConnectionRefused() { ++refusedConnections; }
    /// Counts a connection accepted.
    void ConnectionOpened() { ++openConnections; }
    /// Counts a connection closed.
    void ConnectionClosed() { --openConnections; }

    /// Everything in the Prometheus text format 0.0.4.
    std::string Text();

private:
    struct Latency {
        std::array<std::uint64_t, BUCKETS.size()> buckets{};  // counts at or below each bound
        std::uint64_t count = 0;
        double sum = 0;
    };

    std::mutex mutex;
    std::map<std::tuple<std::string, std::string, int>, std::uint64_t> requests;
    std::map<std::string, Latency> latencies;
    std::atomic<std::int64_t> openConnections{0};
    std::atomic<std::uint64_t> failures{0};
    std::atomic<std::uint64_t> refusedConnections{0};
};

}  // namespace server
