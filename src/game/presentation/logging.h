#pragma once

#include <string>

/// The game's debug log sink. Diagnostic lines of the game ("User data succesfully saved!",
/// "Loading mission: ...") are passed here; it discards every one, so a player never sees
/// them. Warnings and failures go to the engine's log (engine::Debug) instead.
class Logging {
public:
    /// Takes one diagnostic line and drops it.
    static void Log(const std::string& message);
};
