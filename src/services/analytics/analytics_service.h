#pragma once

#include <map>
#include <string>

#include "services/common/default_instance_of.h"
#include "services/common/service_result.h"

namespace services {

/// Whether the analytics service can be used on this device.
enum class DependencyStatus {
    Available,    ///< events can be logged
    Unavailable,  ///< the service cannot run here
};

/// The analytics event service as the game sees it: a dependency check, a switch for the
/// collection, and events with string parameters. Logging never waits and never fails the
/// caller; events logged while the collection is off are dropped.
class AnalyticsService {
public:
    /// The standard event that marks the start of a tutorial: "tutorial_begin".
    static constexpr const char* EVENT_TUTORIAL_BEGIN = "tutorial_begin";
    /// The standard event that marks the end of a tutorial: "tutorial_complete".
    static constexpr const char* EVENT_TUTORIAL_COMPLETE = "tutorial_complete";

    virtual ~AnalyticsService() = default;

    /// Checks that the service can run; the completion (never inside the call) has the status.
    virtual void CheckDependencies(CompletionOf<DependencyStatus> onDone = {}) = 0;
    /// Turns the collection on or off (on at start).
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// True while events are collected.
    virtual bool IsAnalyticsCollectionEnabled() const = 0;
    /// Logs event `name` with `parameters` (name to value).
    virtual void LogEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters = {}) = 0;
    /// Logs the standard tutorial-begin event.
    void LogTutorialBegin() { LogEvent(EVENT_TUTORIAL_BEGIN); }
    /// Logs the standard tutorial-complete event.
    void LogTutorialComplete() { LogEvent(EVENT_TUTORIAL_COMPLETE); }

    /// The service the game uses ("the default instance"), or null before one is set.
    static AnalyticsService* DefaultInstance() {
        return DefaultInstanceOf<AnalyticsService>::Get();
    }
    /// Makes `service` the default instance (null clears it); the caller keeps ownership.
    static void SetDefaultInstance(AnalyticsService* service) {
        DefaultInstanceOf<AnalyticsService>::Set(service);
    }
};

}  // namespace services
