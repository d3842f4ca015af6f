#include "server/server_metrics.h"

#include <sstream>

namespace server {

void ServerMetrics::Record(const std::string& route, const std::string& method, int status,
                           double seconds) {
    std::lock_guard<std::mutex> lock(mutex);
    ++requests[{route, method, status}];
    Latency& latency = latencies[route];
    for (size_t i = 0; i < BUCKETS.size(); ++i) {
        if (seconds <= BUCKETS[i]) {
            ++latency.buckets[i];
        }
    }
    ++latency.count;
    latency.sum += seconds;
}

std::string ServerMetrics::Text() {
    std::ostringstream out;
    std::lock_guard<std::mutex> lock(mutex);
    out << "# HELP quorvell_http_requests_total Requests answered, by endpoint, method and "
           "status.\n"
        << "# TYPE quorvell_http_requests_total counter\n";
    for (const auto& [key, count] : requests) {
        const auto& [route, method, status] = key;
        out << "quorvell_http_requests_total{route=\"" << route << "\",method=\"" << method
            << "\",status=\"" << status << "\"} " << count << "\n";
    }
    out << "# HELP quorvell_http_request_duration_seconds Time to answer a request.\n"
        << "# TYPE quorvell_http_request_duration_seconds histogram\n";
    for (const auto& [route, latency] : latencies) {
        const std::string labels = "route=\"" + route + "\"";
        for (size_t i = 0; i < BUCKETS.size(); ++i) {
            out << "quorvell_http_request_duration_seconds_bucket{" << labels << ",le=\""
                << BUCKETS[i] << "\"} " << latency.buckets[i] << "\n";
        }
        out << "quorvell_http_request_duration_seconds_bucket{" << labels << ",le=\"+Inf\"} "
            << latency.count << "\n"
            << "quorvell_http_request_duration_seconds_sum{" << labels << "} " << latency.sum
            << "\n"
            << "quorvell_http_request_duration_seconds_count{" << labels << "} " << latency.count
            << "\n";
    }
    out << "# HELP quorvell_http_connections_open Client connections open now.\n"
        << "# TYPE quorvell_http_connections_open gauge\n"
        << "quorvell_http_connections_open " << openConnections.load() << "\n"
        << "# HELP quorvell_http_connections_refused_total Connections closed at once because "
           "their address held too many.\n"
        << "# TYPE quorvell_http_connections_refused_total counter\n"
        << "quorvell_http_connections_refused_total " << refusedConnections.load() << "\n"
        << "# HELP quorvell_server_failures_total Unexpected failures caught and answered with "
           "500.\n"
        << "# TYPE quorvell_server_failures_total counter\n"
        << "quorvell_server_failures_total " << failures.load() << "\n";
    return out.str();
}

}  // namespace server
