/*
 * Passes each line to the engine log first, then to the console callback unless that is null.
 */
#include "game/core/logging.h"

#include "engine/core/debug.h"

namespace {

Logging::Console console = nullptr;

}  // namespace

void Logging::Log(const std::string& message) {
    engine::Debug::Log(message);
    if (console != nullptr) {
        console(message);
    }
}

void Logging::SetConsole(Console newConsole) {
    console = newConsole;
}
