/*
 * Passes each message to the engine's debug log and, while a shared ConsolePanel exists, to that
 * console too.
 */
#include "game/presentation/logging.h"

#include "engine/core/debug.h"
#include "game/presentation/console_panel.h"

void Logging::Log(const std::string& message) {
    engine::Debug::Log(message);
    if (ConsolePanel* console = ConsolePanel::SharedInstance.Get()) {
        console->ConsoleWrite(message);
    }
}
