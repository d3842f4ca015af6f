#pragma once

#include <string>

namespace services {

/// Password hashing with Argon2id (libsodium's crypto_pwhash_str, interactive limits). The
/// hash string carries its own salt and parameters; a password is never kept or logged.
class PasswordHasher {
public:
    /// The hash of `password`; throws std::runtime_error when memory runs out.
    static std::string Hash(const std::string& password);
    /// True when `password` matches `hash` (false for a malformed hash).
    static bool Verify(const std::string& hash, const std::string& password);
    /// Spends the time of a verification without an account, so that an unknown address
    /// answers as slowly as a wrong password.
    static void VerifyAgainstNothing(const std::string& password);
};

}  // namespace services
