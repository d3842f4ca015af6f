/*
 * Logs a failed requirement once per call site and generation. A site stays quiet while its stored
 * number equals the counter; ResetReports raises the counter, which makes all stored numbers stale
 * at once.
 */
#include "engine/core/require.h"

#include <atomic>
#include <string>

#include "engine/core/debug.h"

namespace engine {

namespace {

// Sites start at -1, so their first failure differs from 0 and is logged.
std::atomic<int> generation{0};

// The path from the source root on ("src/game/mission/spaceship.cpp"), not the machine's.
std::string_view SourcePath(std::string_view file) {
    const size_t src = file.rfind("/src/");
    return src == std::string_view::npos ? file : file.substr(src + 1);
}

}  // namespace

bool Require::Fail(int& reportedGeneration, const char* file, int line, std::string_view condition,
                   std::string_view whatToFix) {
    const int current = generation.load();
    if (reportedGeneration == current) {
        return false;
    }
    reportedGeneration = current;
    Debug::LogError(std::string(SourcePath(file)) + ":" + std::to_string(line) + ": requirement `" +
                    std::string(condition) + "` failed: " + std::string(whatToFix));
    return false;
}

void Require::ResetReports() {
    ++generation;
}

}  // namespace engine
