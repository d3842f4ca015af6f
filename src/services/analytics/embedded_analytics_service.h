#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "services/analytics/analytics_service.h"
#include "services/common/async_runner.h"
#include "services/common/dispatcher.h"

namespace services {

/// The analytics service that runs inside the game: a local sink that appends each event as
/// one JSON line, {"time":"2024-05-01T12:00:00.000Z","name":"...","parameters":{...}}, to a
/// file in the data folder, flushed after every line. The writing happens on a worker thread;
/// a file that cannot be written is reported once as a warning in the log.
class EmbeddedAnalyticsService : public AnalyticsService {
public:
    /// The sink's file name in the data folder: "analytics.jsonl".
    static constexpr const char* DEFAULT_FILE_NAME = "analytics.jsonl";

    /// A service appending to `file`, delivering completions through `dispatcher`.
    explicit EmbeddedAnalyticsService(std::filesystem::path file, Dispatcher dispatcher = {});
    ~EmbeddedAnalyticsService() override;

    /// Always Available for the local sink (delivered after the call, like every result).
    void CheckDependencies(CompletionOf<DependencyStatus> onDone) override;
    /// Turns the collection on or off (on at start; not kept across starts).
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    /// True while events are written.
    bool IsAnalyticsCollectionEnabled() const override { return collecting; }
    /// Appends the event as one JSON line (on the worker), unless the collection is off.
    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters = {}) override;

    /// The sink file.
    const std::filesystem::path& File() const { return file; }

private:
    void Append(const std::string& line);

    std::filesystem::path file;
    std::atomic<bool> collecting{true};
    std::ofstream out;    // the worker's
    bool warned = false;  // the worker's
    AsyncRunner runner;   // last: joined before the file closes
};

}  // namespace services
