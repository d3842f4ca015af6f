#pragma once

#include <string>

/// The game's debug log. Diagnostic lines of the game ("User data succesfully saved!",
/// "Loading mission: ...") are written to the engine's log as information lines, and to the
/// administrators' console when a scene has one. Warnings and failures go to the engine's log
/// directly (engine::Debug).
class Logging {
public:
    /// Writes one line to the administrators' console.
    using Console = void (*)(const std::string& line);

    /// Writes one diagnostic line.
    static void Log(const std::string& message);
    /// Sets where the lines also go: the console panel (presentation) sets it when it is
    /// enabled, as this folder sits below the panel's.
    static void SetConsole(Console console);
};
