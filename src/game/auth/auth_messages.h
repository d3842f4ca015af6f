#pragma once

#include <string>

#include "services/common/service_error.h"

/// What the player reads when the authentication service refuses or fails a sign-in or a
/// registration: a sentence of the player's language for each kind of refusal (a malformed
/// address, a short password, an address already taken, wrong details, no connection...),
/// never the service's own English text.
class AuthMessages {
public:
    /// The translation key for `error`: one per refusal the service tells apart, and
    /// "error_signin_failed" for anything else.
    static std::string KeyOf(const services::ServiceError& error);
    /// True when `error` is a refusal the service tells apart (not a failure of the service
    /// itself, whose causes tell more).
    static bool IsRefusal(const services::ServiceError& error);
    /// The text of KeyOf(error) in the player's language; before the texts are downloaded,
    /// the service's sentence for that refusal.
    static std::string ForPlayer(const services::ServiceError& error);
};
