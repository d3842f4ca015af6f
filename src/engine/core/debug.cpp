/*
 * Writes each log line to standard error, with a prefix for its severity, and then passes it to
 * the listeners of one event shared by the whole process. The logging calls all go through one
 * helper, which checks the echo flag and prints while holding a mutex.
 */
#include "engine/core/debug.h"

#include <iostream>
#include <mutex>

namespace engine {

namespace {
bool& Echo() {
    static bool echo = true;
    return echo;
}
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}
void Write(LogLevel level, const std::string& message) {
    {
        std::lock_guard lock(WriteMutex());
        if (Echo()) {
            const char* prefix = level == LogLevel::Error     ? "[error] "
                                 : level == LogLevel::Warning ? "[warning] "
                                                              : "[info] ";
            std::cerr << prefix << message << '\n';
        }
    }
    // Raised after the lock is released, so a listener may log again without locking the
    // non-recursive mutex twice.
    Debug::OnMessage().Invoke(level, message);
}
}  // namespace

void Debug::Log(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(const std::string& message) {
    Write(LogLevel::Error, message);
}

Event<LogLevel, const std::string&>& Debug::OnMessage() {
    static Event<LogLevel, const std::string&> event;
    return event;
}

void Debug::SetEcho(bool echo) {
    Echo() = echo;
}

bool Debug::Echoes() {
    return Echo();
}

}  // namespace engine
