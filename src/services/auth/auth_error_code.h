#pragma once

namespace services {

/// Why the authentication service refused or failed a request. The sign-in and registration
/// screens tell these apart; a wrong password and an unknown address are deliberately one code.
enum class AuthErrorCode {
    Failure = 1,            ///< the service itself failed (its storage, say); the cause tells more
    MissingEmail,           ///< no email address was given
    InvalidEmail,           ///< the email address is malformed
    MissingPassword,        ///< no password was given
    WeakPassword,           ///< a new account's password has fewer than 6 characters
    EmailAlreadyInUse,      ///< another account has this email address
    InvalidCredential,      ///< wrong password, or no account with this address (not told apart)
    InvalidPlatformCode,    ///< the games platform did not accept the server authorisation code
    ProviderNotConfigured,  ///< games-platform sign-in has no verifier on this installation
    NoSignedInUser,         ///< the request needs a signed-in player and there is none
    NetworkRequestFailed,   ///< the service could not be reached (remote clients)
    AccountNotAnonymous,    ///< only a guest (anonymous) account can add an email and password
};

}  // namespace services
