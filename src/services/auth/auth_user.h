#pragma once

#include <string>

namespace services {

/// A signed-in account as the authentication service reports it.
struct AuthUser {
    /// The provider names of the three ways to sign in (also the game's sign-in method names).
    static constexpr const char* PROVIDER_ANONYMOUS = "anonymous";
    static constexpr const char* PROVIDER_GAMES_PLATFORM = "playGames";
    static constexpr const char* PROVIDER_EMAIL = "emailAndPassword";

    std::string userId;        ///< the account's id; also the id of the player's record
    std::string email;         ///< the email address; "" unless an email account
    std::string displayName;   ///< the name set for the account; "" when none
    bool isAnonymous = false;  ///< true for an anonymous account
    std::string providerId;    ///< how the account signs in: one of the PROVIDER_ names

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

}  // namespace services
