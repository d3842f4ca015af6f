/*
 * Splits each request into a job on the runner's worker and a completion on the game's thread. The
 * worker half uses the storage, the token file and sessionToken; the game-thread half uses
 * currentUser and raises OnStateChanged. Ids and arguments cross between them as copies. The first
 * job, posted by the constructor, opens the storage and restores the kept sign-in, and later
 * requests rely on running after it.
 */
#include "services/auth/embedded_auth_service.h"

#include <memory>
#include <utility>

#include "engine/core/debug.h"
#include "services/auth/auth_exception.h"

namespace services {

namespace {

using UserResult = ServiceResultOf<AuthUser>;

template <class R>
R Refused(AuthErrorCode code) {
    return R::Failure(AuthError::Make(code));
}

// Runs a request of the account storage, turning its refusals and failures into results.
template <class R>
R Guard(const std::function<R()>& request) {
    // AuthException is a std::exception too, so its handler must come before the general one or
    // the refusal's code would be lost. Errors other than refusals become AuthErrorCode::Failure
    // with the original as the cause.
    try {
        return request();
    } catch (const AuthException& refusal) {
        return Refused<R>(refusal.Code());
    } catch (const StorageError& error) {
        return R::Failure(AuthError::Make(AuthErrorCode::Failure,
                                          std::make_shared<ServiceError>(error.ToServiceError())));
    } catch (const std::exception& error) {
        return R::Failure(AuthError::Make(
            AuthErrorCode::Failure, std::make_shared<ServiceError>("internal", 1, error.what())));
    }
}

}  // namespace

EmbeddedAuthService::Options EmbeddedAuthService::InDataFolder(
    const std::filesystem::path& dataFolder) {
    // platformVerifier stays null, so SignInWithCredential ends with ProviderNotConfigured unless
    // the caller sets one.
    Options options;
    options.databaseFile = dataFolder / SqliteDatabase::DEFAULT_FILE_NAME;
    options.tokenFile = dataFolder / TokenFile::DEFAULT_FILE_NAME;
    return options;
}

// The parameter hides the member and has been moved from by the time tokenFile is built, hence
// this->options. It also needs options to be declared before tokenFile.
EmbeddedAuthService::EmbeddedAuthService(Options options, Dispatcher dispatcher)
    : options(std::move(options)),
      tokenFile(this->options.tokenFile),
      runner(std::move(dispatcher)) {
    runner.Post([this] {
        storage.Open([this] {
            return std::make_unique<AuthStorage>(this->options.databaseFile,
                                                 this->options.database);
        });
        Restore();
    });
}

EmbeddedAuthService::~EmbeddedAuthService() = default;

// For the worker only. Its callers sit inside Guard or a try block, so a StorageError raised on
// the way is caught there.
AuthStorage& EmbeddedAuthService::Storage() {
    return storage.Get();
}

// Runs on the worker. Each early return leaves the player signed out and the token file in place,
// so after a passing storage failure the next start can try again.
void EmbeddedAuthService::Restore() {
    const TokenFile::ReadResult kept = tokenFile.Read();
    if (kept.status == TokenFile::ReadStatus::Damaged ||
        kept.status == TokenFile::ReadStatus::Unreadable) {
        Warn(kept.problem);
    }
    if (kept.status != TokenFile::ReadStatus::Read) {
        return;
    }
    std::optional<AuthUser> user;
    try {
        user = Storage().UserForToken(kept.token);
    } catch (const StorageError& error) {
        Warn(std::string("The kept sign-in could not be restored: ") + error.what());
        return;
    }
    if (!user) {
        return;  // a session that ended elsewhere: signed out
    }
    // Remembered so that a later SignOut or new sign-in ends this very session. The account itself
    // goes through Deliver, because currentUser belongs to the game's thread.
    sessionToken = kept.token;
    runner.Deliver([this, user] { SetCurrentUser(user); });
}

void EmbeddedAuthService::WhenReady(Completion onDone) {
    // The job does nothing; its place in the queue behind the constructor's job is the point. It
    // succeeds even when no sign-in could be restored, so callers must look at CurrentUser.
    runner.Run<ServiceResult>([] { return ServiceResult::Success(); }, std::move(onDone));
}

void EmbeddedAuthService::SignInAnonymously(CompletionOf<AuthUser> onDone) {
    if (currentUser && currentUser->isAnonymous) {
        // The answer is already known, but it goes through the runner so that onDone doesn't run
        // inside this call. No new session is opened.
        runner.Run<UserResult>([user = *currentUser] { return UserResult::Success(user); },
                               std::move(onDone));
        return;
    }
    SignIn([](AuthStorage& accounts) { return accounts.SignInAnonymously(); }, std::move(onDone));
}

void EmbeddedAuthService::SignInWithCredential(const AuthCredential& credential,
                                               CompletionOf<AuthUser> onDone) {
    // A plain pointer is enough for the job: options keeps ownership and is destroyed after the
    // runner, which is declared last.
    PlatformCodeVerifier* verifier = options.platformVerifier.get();
    if (verifier == nullptr) {
        runner.Run<UserResult>(
            [] { return Refused<UserResult>(AuthErrorCode::ProviderNotConfigured); },
            std::move(onDone));
        return;
    }
    SignIn(
        [verifier, code = credential.ServerAuthCode()](AuthStorage& accounts) {
            // Verification runs on the worker, so a slow check doesn't hold up a frame. The throw
            // below ends in the Guard of SignIn.
            const auto identity = verifier->Verify(code);
            if (!identity) {
                throw AuthException(AuthErrorCode::InvalidPlatformCode);
            }
            return accounts.SignInWithPlatform(identity->playerId, identity->displayName);
        },
        std::move(onDone));
}

void EmbeddedAuthService::SignInWithEmailAndPassword(const std::string& email,
                                                     const std::string& password,
                                                     CompletionOf<AuthUser> onDone) {
    // The strings are captured by copy, since the job runs after this call has returned and the
    // caller's references may be gone.
    SignIn([email,
            password](AuthStorage& accounts) { return accounts.SignInWithEmail(email, password); },
           std::move(onDone));
}

void EmbeddedAuthService::CreateUserWithEmailAndPassword(const std::string& email,
                                                         const std::string& password,
                                                         CompletionOf<AuthUser> onDone) {
    SignIn([email, password](
               AuthStorage& accounts) { return accounts.CreateEmailAccount(email, password); },
           std::move(onDone));
}

void EmbeddedAuthService::LinkWithEmailAndPassword(const std::string& email,
                                                   const std::string& password,
                                                   CompletionOf<AuthUser> onDone) {
    // Read here because the worker must not touch currentUser. With nobody signed in the id is "",
    // and the job refuses it, so that failure arrives through onDone like the others.
    const std::string userId = currentUser ? currentUser->userId : "";
    runner.Run<UserResult>(
        [this, userId, email, password] {
            return Guard<UserResult>([&] {
                if (userId.empty()) {
                    throw AuthException(AuthErrorCode::NoSignedInUser);
                }
                return UserResult::Success(Storage().LinkEmail(userId, email, password));
            });
        },
        [this, userId, onDone = std::move(onDone)](const UserResult& result) {
            // The signed-in account may have changed since the request. If SignOut was called just
            // before, currentUser is empty by now: the link still succeeds in the database, but
            // must not bring the player back.
            if (result.IsSucceeded() && currentUser && currentUser->userId == userId) {
                currentUser = result.Value();
            }
            if (onDone) {
                onDone(result);
            }
        });
}

void EmbeddedAuthService::UpdateProfile(const std::string& displayName, Completion onDone) {
    const std::string userId = currentUser ? currentUser->userId : "";
    runner.Run<ServiceResult>(
        [this, userId, displayName] {
            return Guard<ServiceResult>([&] {
                if (userId.empty()) {
                    throw AuthException(AuthErrorCode::NoSignedInUser);
                }
                Storage().UpdateDisplayName(userId, displayName);
                return ServiceResult::Success();
            });
        },
        [this, userId, displayName, onDone = std::move(onDone)](const ServiceResult& result) {
            // The storage returns no account here, so the copy is patched by hand, and only while
            // the same account is signed in. OnStateChanged is not raised for a new name.
            if (result.IsSucceeded() && currentUser && currentUser->userId == userId) {
                currentUser->displayName = displayName;
            }
            if (onDone) {
                onDone(result);
            }
        });
}

void EmbeddedAuthService::SignOut(Completion onDone) {
    runner.Run<ServiceResult>(
        [this] {
            // Starts true because without a token there is no session to end. In the condition
            // below Remove stands first, so the file's removal is tried whatever happened to the
            // session. If ending the session fails but Remove succeeds, the sign-out still counts
            // as a success.
            bool sessionEnded = true;
            std::string reason;
            try {
                if (!sessionToken.empty()) {
                    Storage().EndSession(sessionToken);
                }
            } catch (const StorageError& error) {
                sessionEnded = false;
                reason = error.what();
            }
            sessionToken.clear();
            // Either is enough: a file without a session, or a session without a file, is
            // signed out at the next start.
            if (tokenFile.Remove() || sessionEnded) {
                return ServiceResult::Success();
            }
            // Reached only when both ways failed, so reason has been filled by the handler above.
            return ServiceResult::Failure(AuthError::Make(
                AuthErrorCode::Failure,
                std::make_shared<ServiceError>(
                    StorageError::DOMAIN, static_cast<int>(StorageErrorCode::ReadOnly),
                    "The sign-in file \"" + tokenFile.Path().string() +
                        "\" could not be removed and the session could not be ended: " + reason)));
        },
        [this, onDone = std::move(onDone)](const ServiceResult& result) {
            // Done on failure too: the game shows the player as signed out at once, while the
            // failed result warns that the sign-in could come back at the next start.
            SetCurrentUser(std::nullopt);
            if (onDone) {
                onDone(result);
            }
        });
}

// The common path of the sign-ins that open a session. The step runs before Keep, so a refused
// attempt, such as a wrong password, leaves the earlier session, its token file and the current
// user as they were.
void EmbeddedAuthService::SignIn(SignInStep step, CompletionOf<AuthUser> onDone) {
    runner.Run<UserResult>(
        [this, step = std::move(step)] {
            return Guard<UserResult>([&] {
                AuthStorage::Session session = step(Storage());
                Keep(session.token);
                return UserResult::Success(session.user);
            });
        },
        [this, onDone = std::move(onDone)](const UserResult& result) {
            // Comes before onDone, so both the OnStateChanged handlers and the completion read the
            // new account from CurrentUser.
            if (result.IsSucceeded()) {
                SetCurrentUser(result.Value());
            }
            if (onDone) {
                onDone(result);
            }
        });
}

// Replaces the kept session with the new one. By now the sign-in has succeeded, so trouble with
// the old session or the file must not turn it into a failure.
void EmbeddedAuthService::Keep(const std::string& token) {
    if (!sessionToken.empty()) {
        try {
            Storage().EndSession(sessionToken);
        } catch (const StorageError&) {
            // The old session stays in the database; its token is forgotten below.
        }
    }
    // Set before the write: if the file can't be written, the session still lasts for this run and
    // SignOut can end it.
    sessionToken = token;
    try {
        tokenFile.Write(token);
    } catch (const std::exception& error) {
        Warn(std::string(error.what()) + " The sign-in is not kept for the next start.");
    }
}

void EmbeddedAuthService::SetCurrentUser(std::optional<AuthUser> user) {
    // Compares ids only. Nobody to A, or A to B, is a change; A to A with another display name is
    // not. When the second part is reached with a user, the first has shown that currentUser holds
    // one as well, so it can be dereferenced.
    const bool changed = currentUser.has_value() != user.has_value() ||
                         (user && currentUser->userId != user->userId);
    // Assigned before the event, because handlers read CurrentUser.
    currentUser = std::move(user);
    if (changed) {
        onStateChanged.Invoke();
    }
}

// Called from worker code, so the message is copied and logged on the game's thread.
void EmbeddedAuthService::Warn(const std::string& message) {
    runner.Deliver([message] { engine::Debug::LogWarning(message); });
}

}  // namespace services
