#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/auth/auth_service.h"
#include "services/auth/auth_storage.h"
#include "services/auth/platform_code_verifier.h"
#include "services/auth/token_file.h"
#include "services/common/async_runner.h"
#include "services/common/dispatcher.h"
#include "services/common/sqlite_database.h"
#include "services/common/worker_storage.h"

namespace services {

/// The authentication service that runs inside the game: accounts in the game's SQLite file
/// (AuthStorage, on a worker thread of its own), the kept sign-in in a token file readable by
/// the player only. At construction it restores the kept sign-in on the worker; an unreadable
/// or damaged token file, or a token the database does not know, counts as signed out (with a
/// warning in the log for the file's trouble). Storage failures end requests as failures with
/// AuthErrorCode::Failure, caused by the storage error.
///
/// Destroying the service finishes the requests already made without running their completion
/// actions.
class EmbeddedAuthService : public AuthService {
public:
    /// Where the service keeps its state, and the games-platform verifier (a setting).
    struct Options {
        std::filesystem::path databaseFile;                      ///< the game's database file
        std::filesystem::path tokenFile;                         ///< the kept sign-in
        std::unique_ptr<PlatformCodeVerifier> platformVerifier;  ///< null: platform sign-in off
        SqliteDatabase::Options database;                        ///< busy timeout, check on open
    };

    /// The options for the files of `dataFolder`, without a games-platform verifier.
    static Options InDataFolder(const std::filesystem::path& dataFolder);

    /// A service with `options`, delivering through `dispatcher`.
    explicit EmbeddedAuthService(Options options, Dispatcher dispatcher = {});
    ~EmbeddedAuthService() override;

    /// The signed-in account as last delivered to the game's thread.
    std::optional<AuthUser> CurrentUser() const override { return currentUser; }
    /// Runs `onDone` after the kept sign-in was restored at construction.
    void WhenReady(Completion onDone) override;
    /// Makes an anonymous account, or gives the anonymous account signed in already.
    void SignInAnonymously(CompletionOf<AuthUser> onDone) override;
    /// Checks the games-platform code with the verifier (ProviderNotConfigured without one).
    void SignInWithCredential(const AuthCredential& credential,
                              CompletionOf<AuthUser> onDone) override;
    /// Signs into an email account (InvalidCredential for a wrong password or address).
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                    CompletionOf<AuthUser> onDone) override;
    /// Creates an email account and signs into it, keeping the sign-in.
    void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                        CompletionOf<AuthUser> onDone) override;
    /// Adds an email and a password to the signed-in guest account; the session goes on.
    void LinkWithEmailAndPassword(const std::string& email, const std::string& password,
                                  CompletionOf<AuthUser> onDone) override;
    /// Sets the signed-in account's display name (NoSignedInUser without one).
    void UpdateProfile(const std::string& displayName, Completion onDone) override;
    /// Ends the session and removes the token file.
    void SignOut(Completion onDone) override;

private:
    using SignInStep = std::function<AuthStorage::Session(AuthStorage&)>;

    AuthStorage& Storage();
    void Restore();
    void SignIn(SignInStep step, CompletionOf<AuthUser> onDone);
    void Keep(const std::string& token);
    void SetCurrentUser(std::optional<AuthUser> user);
    void Warn(const std::string& message);

    // Set at construction, then used on the worker only.
    Options options;
    TokenFile tokenFile;
    WorkerStorage<AuthStorage> storage;
    std::string sessionToken;  // the kept session's token; never leaves the worker but to the file

    // The game's thread only.
    std::optional<AuthUser> currentUser;

    AsyncRunner runner;  // last: joined before the state above goes
};

}  // namespace services
