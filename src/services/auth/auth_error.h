#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/auth/auth_error_code.h"
#include "services/common/service_error.h"

namespace services {

/// The authentication service's errors: ServiceErrors of the "auth" domain whose code is an
/// AuthErrorCode, with one fixed message per code for the player to read.
class AuthError {
public:
    /// The domain of authentication errors: "auth".
    static constexpr const char* DOMAIN = "auth";

    /// The error for `code` with its message, caused by `cause` (may be null).
    static ServiceError Make(AuthErrorCode code,
                             std::shared_ptr<const ServiceError> cause = nullptr);
    /// The message of `code` ("The email address is already in use by another account.").
    static std::string MessageOf(AuthErrorCode code);
    /// The auth code of `error` or of its first cause of the "auth" domain, if any.
    static std::optional<AuthErrorCode> CodeOf(const ServiceError& error);
};

}  // namespace services
