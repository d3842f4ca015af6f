#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// The engine's log: lines go to standard error and to every listener (tests read errors
/// through a listener).
class Debug {
public:
    /// Writes an information line.
    static void Log(const std::string& message);
    /// Writes a warning line.
    static void LogWarning(const std::string& message);
    /// Writes an error line.
    static void LogError(const std::string& message);
    /// Listeners of every line written; raised on the thread that logs.
    static Event<LogLevel, const std::string&>& OnMessage();
    /// Turns the standard-error copy on or off (quiet test runs).
    static void SetEcho(bool echo);
    /// True while lines are copied to standard error.
    static bool Echoes();
};

}  // namespace engine
