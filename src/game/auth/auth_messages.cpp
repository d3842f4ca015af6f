/*
 * Turns a sign-in error into text for the player in two steps: the error's code picks a
 * translation key, then the key is looked up in the downloaded texts. Errors without a code, or
 * with one that says nothing useful to the player, share a single general key, which also marks
 * them as no refusal.
 */
#include "game/auth/auth_messages.h"

#include <optional>

#include "game/presentation/localization.h"
#include "services/auth/auth_error.h"

namespace {

const char* const SIGNIN_FAILED = "error_signin_failed";

const char* KeyFor(services::AuthErrorCode code) {
    using Code = services::AuthErrorCode;
    switch (code) {
        case Code::MissingEmail:
            return "auth_missing_email";
        case Code::InvalidEmail:
            return "auth_invalid_email";
        case Code::MissingPassword:
            return "auth_missing_password";
        case Code::WeakPassword:
            return "auth_weak_password";
        case Code::EmailAlreadyInUse:
            return "auth_email_in_use";
        case Code::InvalidCredential:
            return "auth_invalid_credential";
        case Code::NetworkRequestFailed:
            return "auth_network";
        case Code::InvalidPlatformCode:
            return "auth_platform_refused";
        case Code::ProviderNotConfigured:
            return "auth_platform_missing";
        case Code::AccountNotAnonymous:
            return "account_not_guest";
        // These two codes leave the switch and get the general key, so IsRefusal is false for
        // them.
        case Code::Failure:
        case Code::NoSignedInUser:
            break;
    }
    return SIGNIN_FAILED;
}

}  // namespace

std::string AuthMessages::KeyOf(const services::ServiceError& error) {
    const std::optional<services::AuthErrorCode> code = services::AuthError::CodeOf(error);
    return code ? KeyFor(*code) : SIGNIN_FAILED;
}

bool AuthMessages::IsRefusal(const services::ServiceError& error) {
    // Compares the text of the keys, so a code given the general key above stops counting as a
    // refusal.
    return KeyOf(error) != SIGNIN_FAILED;
}

std::string AuthMessages::ForPlayer(const services::ServiceError& error) {
    const std::optional<services::AuthErrorCode> code = services::AuthError::CodeOf(error);
    // Prepared before the lookup, so the player still gets a sentence when Localization has no
    // text for the key.
    std::string fallback = code ? services::AuthError::MessageOf(*code)
                                : "Sign-in failed. Check your details and try again.";
    return Localization::Find(KeyOf(error)).value_or(fallback);
}
