/*
 * Converts between sign-in error codes and the general ServiceError. Make stores the code as a
 * number under DOMAIN together with its message, and CodeOf finds the error by the same DOMAIN and
 * turns the number back, so both must agree on it.
 */
#include "services/auth/auth_error.h"

namespace services {

ServiceError AuthError::Make(AuthErrorCode code, std::shared_ptr<const ServiceError> cause) {
    return ServiceError(DOMAIN, static_cast<int>(code), MessageOf(code), std::move(cause));
}

std::string AuthError::MessageOf(AuthErrorCode code) {
    // There is no default case, so compilers that check switches over enums can point out a new
    // code without a message. The sentence after the switch covers numbers that match no
    // enumerator.
    switch (code) {
        case AuthErrorCode::Failure:
            return "The sign-in service failed; try again later.";
        case AuthErrorCode::MissingEmail:
            return "An email address must be given.";
        case AuthErrorCode::InvalidEmail:
            return "The email address is badly formatted.";
        case AuthErrorCode::MissingPassword:
            return "A password must be given.";
        case AuthErrorCode::WeakPassword:
            // The 6 is written out here and must be changed together with
            // AccountRules::MIN_PASSWORD_CHARACTERS.
            return "The password is too weak: it must have at least 6 characters.";
        case AuthErrorCode::EmailAlreadyInUse:
            return "The email address is already in use by another account.";
        case AuthErrorCode::InvalidCredential:
            // One text for both causes, so the player is not told which of the two was wrong.
            return "The email address or the password is wrong.";
        case AuthErrorCode::InvalidPlatformCode:
            return "The games platform did not accept the sign-in; try again.";
        case AuthErrorCode::ProviderNotConfigured:
            return "Games-platform sign-in is not configured on this installation.";
        case AuthErrorCode::NoSignedInUser:
            return "No player is signed in.";
        case AuthErrorCode::NetworkRequestFailed:
            return "The sign-in service cannot be reached; check the connection and try again.";
        case AuthErrorCode::AccountNotAnonymous:
            return "This account already signs in with an email or the games platform; only a "
                   "guest account can add an email.";
    }
    return "The sign-in service failed.";
}

std::optional<AuthErrorCode> AuthError::CodeOf(const ServiceError& error) {
    const ServiceError* found = error.Find(DOMAIN);
    // An error without a part from this domain has no sign-in code, which differs from the code
    // Failure.
    if (found == nullptr) {
        return std::nullopt;
    }
    return static_cast<AuthErrorCode>(found->Code());
}

}  // namespace services
