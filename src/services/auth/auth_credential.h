#pragma once

#include <string>
#include <utility>

#include "services/auth/auth_user.h"

namespace services {

/// Proof of identity from another provider, to sign in with. Today that is the games
/// platform's server authorisation code, which the service checks with the platform. The
/// code is a secret: it is never logged or stored.
class AuthCredential {
public:
    /// A games-platform credential from the platform's server authorisation code.
    static AuthCredential GamesPlatform(std::string serverAuthCode) {
        return AuthCredential(std::move(serverAuthCode));
    }

    /// The provider this credential is for ("playGames").
    const char* Provider() const { return AuthUser::PROVIDER_GAMES_PLATFORM; }
    /// The server authorisation code.
    const std::string& ServerAuthCode() const { return serverAuthCode; }

private:
    explicit AuthCredential(std::string serverAuthCode)
        : serverAuthCode(std::move(serverAuthCode)) {}

    std::string serverAuthCode;
};

}  // namespace services
