#pragma once

#include <string_view>

namespace engine {

/// The failure side of QV_REQUIRE: logs one error line per call site (until
/// ResetReports) naming the file, the line, the condition and what to fix.
class Require {
public:
    /// Logs the failed requirement unless this site has reported since the last reset;
    /// always returns false.
    static bool Fail(int& reportedGeneration, const char* file, int line,
                     std::string_view condition, std::string_view whatToFix);
    /// Lets every call site report again (tests that read the log).
    static void ResetReports();
};

}  // namespace engine

/// Checks that a component has the collaborator it needs. True when `condition` holds;
/// otherwise logs "file:line: requirement `condition` failed: whatToFix" once for this call
/// site and is false, so the caller refuses the action:
///     if (!QV_REQUIRE(spawner != nullptr, "add an ArrowsSpawner to the mission scene")) return;
#define QV_REQUIRE(condition, whatToFix)                                         \
    (static_cast<bool>(condition) || ::engine::Require::Fail(                    \
                                         []() -> int& {                          \
                                             static int reportedGeneration = -1; \
                                             return reportedGeneration;          \
                                         }(),                                    \
                                         __FILE__, __LINE__, #condition, whatToFix))
