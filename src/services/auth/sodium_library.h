#pragma once

namespace services {

/// libsodium, started once per process before any hashing or random numbers.
class SodiumLibrary {
public:
    /// Starts libsodium (once; later calls return at once); throws std::runtime_error when it
    /// cannot start.
    static void Init();
};

}  // namespace services
