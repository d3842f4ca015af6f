#pragma once

#include <cstddef>
#include <string>

namespace services {

/// What an email account's address and password must be, shared by the embedded account
/// storage and the server. Refusals throw AuthException with the code the screens tell apart.
class AccountRules {
public:
    /// The fewest characters (not bytes) a new password may have: 6.
    static constexpr std::size_t MIN_PASSWORD_CHARACTERS = 6;

    /// Refuses a missing or malformed address, a missing password, or one that is too short.
    static void CheckNewAccount(const std::string& email, const std::string& password);
    /// Refuses a sign-in without an address or without a password.
    static void CheckSignIn(const std::string& email, const std::string& password);
};

}  // namespace services
