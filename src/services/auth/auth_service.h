#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "services/auth/auth_credential.h"
#include "services/auth/auth_error.h"
#include "services/auth/auth_user.h"
#include "services/common/default_instance_of.h"
#include "services/common/service_result.h"

namespace services {

/// The hosted authentication service as the game sees it: anonymous, games-platform and
/// email-and-password sign-in, account creation, a sign-in kept across starts, sign-out, and a
/// notification whenever the signed-in account changes. Every request is asynchronous: its
/// completion action (may be empty) runs on the game's thread at the dispatcher's fixed point
/// of the frame, never inside the call, and ends succeeded, cancelled, or failed with an "auth"
/// error (AuthError::CodeOf) that may carry nested causes.
class AuthService {
public:
    virtual ~AuthService() = default;

    /// The signed-in account, or nothing.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
    /// Runs `onDone` once the sign-in kept from an earlier start has been restored (or found
    /// missing); CurrentUser is settled from then on.
    virtual void WhenReady(Completion onDone = {}) = 0;
    /// Signs in with a new anonymous account; when an anonymous account is signed in already,
    /// it succeeds with that same account.
    virtual void SignInAnonymously(CompletionOf<AuthUser> onDone = {}) = 0;
    /// Signs in with a credential of another provider (AuthCredential::GamesPlatform).
    virtual void SignInWithCredential(const AuthCredential& credential,
                                      CompletionOf<AuthUser> onDone = {}) = 0;
    /// Signs into an email account.
    virtual void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                            CompletionOf<AuthUser> onDone = {}) = 0;
    /// Creates an email account and signs into it.
    virtual void CreateUserWithEmailAndPassword(const std::string& email,
                                                const std::string& password,
                                                CompletionOf<AuthUser> onDone = {}) = 0;
    /// Adds an email address and a password to the signed-in guest (anonymous) account: the
    /// same account (its id, so its record) from then on signs in with them. Refuses as
    /// CreateUserWithEmailAndPassword does, NoSignedInUser without a signed-in account and
    /// AccountNotAnonymous for an account that is not a guest's. Succeeds with the account as
    /// it now is; the session goes on (no OnStateChanged: the account is the same).
    virtual void LinkWithEmailAndPassword(const std::string& email, const std::string& password,
                                          CompletionOf<AuthUser> onDone = {}) = 0;
    /// Sets the signed-in account's display name.
    virtual void UpdateProfile(const std::string& displayName, Completion onDone = {}) = 0;
    /// Signs out and forgets the kept sign-in.
    virtual void SignOut(Completion onDone = {}) = 0;

    /// Raised on the game's thread whenever the signed-in account changes (a sign-in, a
    /// restored sign-in, a sign-out); read CurrentUser in the handler.
    engine::Event<>& OnStateChanged() { return onStateChanged; }

    /// The service the game uses ("the default instance"), or null before one is set.
    static AuthService* DefaultInstance() { return DefaultInstanceOf<AuthService>::Get(); }
    /// Makes `service` the default instance (null clears it); the caller keeps ownership.
    static void SetDefaultInstance(AuthService* service) {
        DefaultInstanceOf<AuthService>::Set(service);
    }

protected:
    engine::Event<> onStateChanged;
};

}  // namespace services
