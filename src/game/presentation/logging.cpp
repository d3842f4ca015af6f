#include "game/presentation/logging.h"

void Logging::Log(const std::string& message) {
    // The sink is silent by design: the lines stay in the code as notes of what happened.
    (void)message;
}
