/*
 * Writes analytics events to a file, one JSON line each. LogEvent builds the complete line on the
 * calling thread and posts it to the runner, whose worker opens the file when needed and appends.
 * The stream and the warning flag are touched only in Append, so they need no lock, while the
 * collection switch is atomic because callers read and set it directly.
 */
#include "services/analytics/embedded_analytics_service.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"

namespace services {

namespace {

// The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string UtcNow() {
    using namespace std::chrono;
    // A single clock reading supplies both the seconds and the milliseconds, so the two parts
    // belong to the same moment.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

EmbeddedAnalyticsService::EmbeddedAnalyticsService(std::filesystem::path file,
                                                   Dispatcher dispatcher)
    : file(std::move(file)), runner(std::move(dispatcher)) {}

EmbeddedAnalyticsService::~EmbeddedAnalyticsService() = default;

void EmbeddedAnalyticsService::CheckDependencies(CompletionOf<DependencyStatus> onDone) {
    runner.Run<ServiceResultOf<DependencyStatus>>(
        [] { return ServiceResultOf<DependencyStatus>::Success(DependencyStatus::Available); },
        std::move(onDone));
}

void EmbeddedAnalyticsService::LogEvent(const std::string& name,
                                        const std::map<std::string, std::string>& parameters) {
    if (!collecting) {
        return;
    }
    // The time is taken here rather than in Append, so it tells when the event was logged, however
    // late the worker writes it.
    nlohmann::json event = {{"time", UtcNow()}, {"name", name}, {"parameters", parameters}};
    // Text that is not UTF-8 is written with replacement characters rather than lost.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    runner.Post([this, line = std::move(line)] { Append(line); });
}

void EmbeddedAnalyticsService::Append(const std::string& line) {
    // Also true after a failed write, which closes the stream below, so each later event tries to
    // open the file again.
    if (!out.is_open()) {
        std::error_code ec;
        // The error code keeps a failure from throwing on the worker; it shows up as a failed open
        // instead.
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        out.open(file, std::ios::app | std::ios::binary);
    }
    out << line << '\n';
    // Flushing before the check brings a write error to light with the line that caused it, not
    // with a later one.
    out.flush();
    if (!out && !warned) {
        warned = true;
        const std::string message = "Analytics events cannot be written to \"" + file.string() +
                                    "\"; they are dropped. Check that the data folder can be "
                                    "written.";
        runner.Deliver([message] { engine::Debug::LogWarning(message); });
    }
    if (!out) {
        // Clearing the error state lets the next event start afresh; the line that failed is not
        // tried again.
        out.close();
        out.clear();
    }
}

}  // namespace services
