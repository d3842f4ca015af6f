#pragma once

#include <optional>
#include <string>

namespace services {

/// The secret that keeps a player signed in: 256 random bits, written as 64 hexadecimal
/// digits. Only its hash is stored in the database; the token itself lives only in the token
/// file of the player's device (or with a remote client).
class SessionToken {
public:
    /// A new random token (64 lowercase hexadecimal digits).
    static std::string Generate();
    /// The BLAKE2b-256 hash under which `token` is stored (64 hexadecimal digits), or nothing
    /// when `token` is not 64 hexadecimal digits.
    static std::optional<std::string> Hash(const std::string& token);
    /// A new random id for an account (28 letters and digits).
    static std::string NewUserId();
};

}  // namespace services
