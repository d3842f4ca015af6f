#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/auth/auth_service.h"
#include "services/remote/client_life.h"
#include "services/remote/remote_connection.h"

namespace services {

/// The authentication service of the game server: the same requests and results as the
/// embedded service, over a RemoteConnection. The server's refusals come back with their own
/// "auth" codes and messages; a server that cannot be reached fails a request with
/// NetworkRequestFailed, caused by the "network" error that says why; the server's other
/// refusals (too many tries, a malformed request) fail with Failure and the server's message.
///
/// At construction it renews the sign-in kept in the connection's token file (the refresh
/// token); a token the server no longer knows counts as signed out, and a server that cannot be
/// reached keeps the file for the next start and fails WhenReady. When the server ends the
/// session later (a refused refresh), the player is signed out and OnStateChanged is raised.
class RemoteAuthService : public AuthService {
public:
    /// A service over `connection`, which it shares with the remote document store.
    explicit RemoteAuthService(std::shared_ptr<RemoteConnection> connection);
    ~RemoteAuthService() override;

    /// The signed-in account as last delivered to the game's thread.
    std::optional<AuthUser> CurrentUser() const override { return currentUser; }
    /// Runs `onDone` once the kept sign-in was renewed (or found missing, or could not be).
    void WhenReady(Completion onDone) override;
    /// A new anonymous account, or the anonymous account signed in already.
    void SignInAnonymously(CompletionOf<AuthUser> onDone) override;
    /// The games-platform account of the credential's code (the server checks it).
    void SignInWithCredential(const AuthCredential& credential,
                              CompletionOf<AuthUser> onDone) override;
    /// Signs into an email account (InvalidCredential for a wrong password or address).
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                    CompletionOf<AuthUser> onDone) override;
    /// Creates an email account and signs into it.
    void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                        CompletionOf<AuthUser> onDone) override;
    /// Adds an email and a password to the signed-in guest account at the server; the session
    /// and its tokens go on.
    void LinkWithEmailAndPassword(const std::string& email, const std::string& password,
                                  CompletionOf<AuthUser> onDone) override;
    /// Sets the signed-in account's display name (NoSignedInUser without one).
    void UpdateProfile(const std::string& displayName, Completion onDone) override;
    /// Ends the session at the server (when it can be reached) and removes the token file.
    void SignOut(Completion onDone) override;

    /// The "auth" error a failed answer of the server stands for (see the class comment).
    static ServiceError AuthFailure(const RemoteResponse& response);

private:
    void SignIn(const char* path, nlohmann::json body, CompletionOf<AuthUser> onDone);
    void SetCurrentUser(std::optional<AuthUser> user);

    std::shared_ptr<RemoteConnection> connection;
    // The worker's outcome of renewing the kept sign-in, for WhenReady (shared with the
    // worker's work, which may run after this service is gone).
    std::shared_ptr<ServiceResult> restored;
    // The game's thread only.
    std::optional<AuthUser> currentUser;
    ClientLife life;
};

}  // namespace services
