#pragma once

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/event.h"

namespace engine_test {

/// Collects the engine's log lines of one level while it lives, and keeps them off standard
/// error meanwhile (the copy to standard error is as it was again afterwards).
class LogCapture {
public:
    /// Starts collecting lines of `level`.
    explicit LogCapture(engine::LogLevel level);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines collected so far, oldest first.
    const std::vector<std::string>& Lines() const { return lines; }

private:
    std::vector<std::string> lines;
    engine::ListenerId id;
    bool echoed;
};

}  // namespace engine_test
