#pragma once

#include <stdexcept>

#include "services/auth/auth_error.h"
#include "services/auth/auth_error_code.h"

namespace services {

/// A request the account storage refuses (a used address, a wrong password, ...); its message
/// is the code's message. Thrown by AuthStorage; the services turn it into an "auth" error.
class AuthException : public std::runtime_error {
public:
    /// The refusal `code`.
    explicit AuthException(AuthErrorCode code)
        : std::runtime_error(AuthError::MessageOf(code)), code(code) {}

    /// Why the request was refused.
    AuthErrorCode Code() const { return code; }

private:
    AuthErrorCode code;
};

}  // namespace services
