/*
 * Turns account requests into two-part jobs for a shared RemoteConnection: the first part talks to
 * the server, and the second updates currentUser on the game's thread and calls the caller's
 * completion. The first parts capture copies and a raw connection pointer but not the service,
 * because they may run after it is gone; the second parts do capture it and are wrapped by
 * ClientLife, which skips them once it is destroyed. Failed answers pass through AuthFailure to
 * become "auth" errors, and SetCurrentUser decides when a change of account is announced.
 */
#include "services/remote/remote_auth_service.h"

#include <utility>

#include "services/common/storage_error.h"
#include "services/remote/remote_error.h"
#include "services/remote/wire_format.h"

namespace services {

namespace {

using UserResult = ServiceResultOf<AuthUser>;

// Puts an error on the heap as the cause that another error carries.
std::shared_ptr<const ServiceError> Shared(ServiceError error) {
    return std::make_shared<const ServiceError>(std::move(error));
}

}  // namespace

RemoteAuthService::RemoteAuthService(std::shared_ptr<RemoteConnection> connection)
    : connection(std::move(connection)),
      restored(std::make_shared<ServiceResult>(ServiceResult::Success())) {
    // The parameter of the same name hides the member and was emptied by the move above, so the
    // member has to be reached through this->.
    this->connection->SetOnSessionEnded([this] { SetCurrentUser(std::nullopt); });
    // A raw pointer, so that work handed to the connection does not own the connection that runs
    // it.
    RemoteConnection* remote = this->connection.get();
    // Restoring is the first work this service queues, and WhenReady relies on that order. The
    // outcome starts as Success and is overwritten only on failure.
    this->connection->Run<ServiceResultOf<std::optional<AuthUser>>>(
        [remote, restored = restored] {
            auto result = remote->Restore();
            if (result.IsFailed()) {
                *restored = ServiceResult::Failure(
                    AuthError::Make(AuthErrorCode::NetworkRequestFailed, Shared(result.Error())));
            }
            return result;
        },
        life.Guard<ServiceResultOf<std::optional<AuthUser>>>(
            [this](const ServiceResultOf<std::optional<AuthUser>>& result) {
                // A success without a user means there was no sign-in to renew; currentUser stays
                // as it is and no change is raised.
                if (result.IsSucceeded() && result.Value()) {
                    SetCurrentUser(result.Value());
                }
            }));
}

RemoteAuthService::~RemoteAuthService() {
    // The session-ended handler holds this without a guard, and the connection may outlive the
    // service, so the handler has to be taken out here.
    connection->SetOnSessionEnded({});
}

ServiceError RemoteAuthService::AuthFailure(const RemoteResponse& response) {
    ServiceError error = RemoteError::FromResponse(response);
    // The server's own "auth" codes win over the tests below, so an unauthorized answer that
    // carries one keeps it and does not turn into NoSignedInUser.
    if (error.Domain() == AuthError::DOMAIN) {
        return error;
    }
    if (response.kind == RemoteResponse::Kind::ConnectionError) {
        return AuthError::Make(AuthErrorCode::NetworkRequestFailed, Shared(std::move(error)));
    }
    if (RemoteError::IsUnauthorized(response)) {
        return AuthError::Make(AuthErrorCode::NoSignedInUser, Shared(std::move(error)));
    }
    if (error.Domain() == RemoteError::SERVER) {
        // Too many tries, a busy server: the server's own words tell the player what to do.
        const std::string message = error.Message();
        // The message was copied beforehand because the same call moves the error into the cause.
        return ServiceError(AuthError::DOMAIN, static_cast<int>(AuthErrorCode::Failure), message,
                            Shared(std::move(error)));
    }
    return AuthError::Make(AuthErrorCode::Failure, Shared(std::move(error)));
}

void RemoteAuthService::WhenReady(Completion onDone) {
    // The outcome is read inside queued work, not here, so that the read comes after the restoring
    // work has written it. The lambda shares ownership of the outcome and so does not need the
    // service to be alive.
    connection->Run<ServiceResult>([restored = restored] { return *restored; },
                                   life.Guard<ServiceResult>(std::move(onDone)));
}

void RemoteAuthService::SignInAnonymously(CompletionOf<AuthUser> onDone) {
    // A guest who asks again gets the same account, with no request to the server. The answer
    // still goes through Run, so the completion arrives the same way as after a real sign-in. A
    // signed-in account that is not anonymous falls through to a new sign-in.
    if (currentUser && currentUser->isAnonymous) {
        connection->Run<UserResult>([user = *currentUser] { return UserResult::Success(user); },
                                    life.Guard<UserResult>(std::move(onDone)));
        return;
    }
    SignIn("/v1/auth/anonymous", nlohmann::json::object(), std::move(onDone));
}

void RemoteAuthService::SignInWithCredential(const AuthCredential& credential,
                                             CompletionOf<AuthUser> onDone) {
    SignIn("/v1/auth/platform", {{"code", credential.ServerAuthCode()}}, std::move(onDone));
}

void RemoteAuthService::SignInWithEmailAndPassword(const std::string& email,
                                                   const std::string& password,
                                                   CompletionOf<AuthUser> onDone) {
    SignIn("/v1/auth/signin", {{"email", email}, {"password", password}}, std::move(onDone));
}

void RemoteAuthService::CreateUserWithEmailAndPassword(const std::string& email,
                                                       const std::string& password,
                                                       CompletionOf<AuthUser> onDone) {
    SignIn("/v1/auth/signup", {{"email", email}, {"password", password}}, std::move(onDone));
}

void RemoteAuthService::LinkWithEmailAndPassword(const std::string& email,
                                                 const std::string& password,
                                                 CompletionOf<AuthUser> onDone) {
    // Read here because currentUser belongs to the game's thread and the work must not touch it.
    // It is the account as last delivered: with nobody signed in, a link asked for before a
    // sign-in's completion has run still sees an empty id.
    const std::string userId = currentUser ? currentUser->userId : "";
    RemoteConnection* remote = connection.get();
    connection->Run<UserResult>(
        [remote, userId, email, password] {
            // Reported from the work, not straight from the call, so that this failure reaches
            // onDone the same way as a server's refusal.
            if (userId.empty()) {
                return UserResult::Failure(AuthError::Make(AuthErrorCode::NoSignedInUser));
            }
            const RemoteResponse response = remote->Call(RemoteRequest::Make(
                "POST", "/v1/auth/link", nlohmann::json{{"email", email}, {"password", password}}));
            if (!response.Succeeded()) {
                return UserResult::Failure(AuthFailure(response));
            }
            const nlohmann::json& body = response.body;
            // An answer without a "user" object gives a default AuthUser, which then fails the id
            // check below.
            AuthUser user = body.is_object() && body.contains("user") && body["user"].is_object()
                                ? WireFormat::ToUser(body["user"])
                                : AuthUser{};
            // Linking adds a way to sign in and must keep the account, so a success that names
            // another id is turned into a BadResponse.
            if (user.userId != userId) {
                RemoteResponse bad = response;
                bad.kind = RemoteResponse::Kind::BadResponse;
                bad.error = "The game server at " + remote->BaseUrl() +
                            " answered the email's addition without the same account.";
                return UserResult::Failure(AuthFailure(bad));
            }
            return UserResult::Success(std::move(user));
        },
        life.Guard<UserResult>(
            [this, userId, onDone = std::move(onDone)](const UserResult& result) {
                // The player may have signed out or changed accounts while the request ran. The
                // result is then still passed to onDone but must not overwrite the newer account.
                if (result.IsSucceeded() && currentUser && currentUser->userId == userId) {
                    // Assigned directly: the id is the same, so SetCurrentUser would raise no
                    // change either.
                    currentUser = result.Value();
                }
                if (onDone) {
                    onDone(result);
                }
            }));
}

void RemoteAuthService::UpdateProfile(const std::string& displayName, Completion onDone) {
    const std::string userId = currentUser ? currentUser->userId : "";
    RemoteConnection* remote = connection.get();
    connection->Run<ServiceResult>(
        [remote, userId, displayName] {
            if (userId.empty()) {
                return ServiceResult::Failure(AuthError::Make(AuthErrorCode::NoSignedInUser));
            }
            const RemoteResponse response = remote->Call(RemoteRequest::Make(
                "POST", "/v1/auth/profile", nlohmann::json{{"displayName", displayName}}));
            return response.Succeeded() ? ServiceResult::Success()
                                        : ServiceResult::Failure(AuthFailure(response));
        },
        life.Guard<ServiceResult>(
            [this, userId, displayName, onDone = std::move(onDone)](const ServiceResult& result) {
                if (result.IsSucceeded() && currentUser && currentUser->userId == userId) {
                    // The name kept is the one that was sent; the body of the answer is not read.
                    currentUser->displayName = displayName;
                }
                if (onDone) {
                    onDone(result);
                }
            }));
}

void RemoteAuthService::SignOut(Completion onDone) {
    RemoteConnection* remote = connection.get();
    connection->Run<ServiceResult>(
        [remote] {
            // Without the file nobody is signed in at the next start, whether or not the server
            // heard of it; its session then dies with its tokens' lifetime.
            if (remote->EndSession()) {
                return ServiceResult::Success();
            }
            return ServiceResult::Failure(AuthError::Make(
                AuthErrorCode::Failure,
                Shared(ServiceError(StorageError::DOMAIN,
                                    static_cast<int>(StorageErrorCode::ReadOnly),
                                    "The sign-in file \"" + remote->TokenFilePath().string() +
                                        "\" could not be removed; remove it by hand."))));
        },
        life.Guard<ServiceResult>([this, onDone = std::move(onDone)](const ServiceResult& result) {
            // Done on failure too: a token file that could not be removed matters at the next
            // start, but the player is signed out of this run either way.
            SetCurrentUser(std::nullopt);
            if (onDone) {
                onDone(result);
            }
        }));
}

void RemoteAuthService::SignIn(const char* path, nlohmann::json body,
                               CompletionOf<AuthUser> onDone) {
    RemoteConnection* remote = connection.get();
    // The path is copied into a string because the work can run after this call has returned.
    connection->Run<UserResult>(
        [remote, path = std::string(path), body = std::move(body)] {
            const RemoteResponse response =
                remote->Call(RemoteRequest::Make("POST", path, body).WithoutToken());
            if (!response.Succeeded()) {
                return UserResult::Failure(AuthFailure(response));
            }
            // A success status is not enough: without a complete session there is nothing to
            // adopt, so the answer is reported as a BadResponse.
            const auto session = RemoteConnection::SessionOf(response.body);
            if (!session) {
                RemoteResponse bad = response;
                bad.kind = RemoteResponse::Kind::BadResponse;
                bad.error = "The game server at " + remote->BaseUrl() +
                            " answered a sign-in without the account or its tokens.";
                return UserResult::Failure(AuthFailure(bad));
            }
            // The connection takes the session over before the result is delivered, so for a while
            // it already uses the new account while CurrentUser still gives the old one.
            remote->Adopt(*session);
            return UserResult::Success(session->user);
        },
        life.Guard<UserResult>([this, onDone = std::move(onDone)](const UserResult& result) {
            if (result.IsSucceeded()) {
                // Comes before onDone, so that the completion already sees the new account in
                // CurrentUser.
                SetCurrentUser(result.Value());
            }
            if (onDone) {
                onDone(result);
            }
        }));
}

void RemoteAuthService::SetCurrentUser(std::optional<AuthUser> user) {
    // Only signing in, signing out or a different id counts as a change. Going from id "a" to "b"
    // is announced; "a" with a new display name is stored silently. When the first test is false
    // and user is set, currentUser is set as well, so reading its id is valid.
    const bool changed = currentUser.has_value() != user.has_value() ||
                         (user && currentUser->userId != user->userId);
    // Stored before the event is raised, so that listeners asking for CurrentUser get the new
    // value.
    currentUser = std::move(user);
    if (changed) {
        onStateChanged.Invoke();
    }
}

}  // namespace services
