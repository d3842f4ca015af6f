/*
 * Starts libsodium through a static that is set once, so a failed start is remembered and later
 * calls throw too.
 */
#include "services/auth/sodium_library.h"

#include <sodium.h>

#include <stdexcept>

namespace services {

void SodiumLibrary::Init() {
    static const bool started = sodium_init() >= 0;
    if (!started) {
        throw std::runtime_error("The cryptography library (libsodium) could not start.");
    }
}

}  // namespace services
