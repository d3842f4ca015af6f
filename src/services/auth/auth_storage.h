#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "services/auth/auth_user.h"
#include "services/common/sqlite_database.h"

namespace services {

/// The accounts and sessions of the authentication service, on SQLite: its own tables in the
/// game's database file. Passwords are kept only as Argon2id hashes; sessions only as hashes of
/// their tokens. Refusals throw AuthException (a used address, a wrong password, ...), storage
/// failures StorageError. Used by the embedded service on its worker thread and by the server;
/// it does not depend on the engine. Not for use from two threads at once.
class AuthStorage {
public:
    /// A signed-in account and the token of its new session (the token is the caller's to keep
    /// secret: it goes to the token file or to the remote client, never into a log).
    struct Session {
        AuthUser user;      ///< the account
        std::string token;  ///< the session's token (see SessionToken)
    };

    /// Opens (or creates) the database `file` and the account tables.
    explicit AuthStorage(std::filesystem::path file, SqliteDatabase::Options options = {});

    /// A new anonymous account, signed in.
    Session SignInAnonymously();
    /// A new email account, signed in. Refuses a missing or malformed address, an address in
    /// use (compared without regard to ASCII case), and a password shorter than 6 characters.
    Session CreateEmailAccount(const std::string& email, const std::string& password);
    /// Adds `email` and `password` to the anonymous account `userId`, which becomes an email
    /// account with the same id. Refuses as CreateEmailAccount does, NoSignedInUser for an
    /// unknown account and AccountNotAnonymous for one that is not anonymous.
    AuthUser LinkEmail(const std::string& userId, const std::string& email,
                       const std::string& password);
    /// Signs into the email account; a wrong password and an unknown address are refused alike
    /// (same code, same message, about the same time).
    Session SignInWithEmail(const std::string& email, const std::string& password);
    /// Signs into the account of games-platform player `playerId`, made on first use with
    /// `displayName`.
    Session SignInWithPlatform(const std::string& playerId, const std::string& displayName);
    /// The account whose session has `token`, or nothing (unknown, ended or malformed token).
    std::optional<AuthUser> UserForToken(const std::string& token);
    /// Sets the display name of account `userId`; NoSignedInUser when it does not exist.
    void UpdateDisplayName(const std::string& userId, const std::string& displayName);
    /// Ends the session of `token` (nothing happens for an unknown one).
    void EndSession(const std::string& token);

    /// The underlying connection.
    SqliteDatabase& Database() { return database; }

private:
    struct Account {
        AuthUser user;
        std::string passwordHash;  // "" for accounts without a password
    };

    AuthUser Insert(const std::string& provider, const std::string& email,
                    const std::string& passwordHash, const std::string& platformPlayer,
                    const std::string& displayName);
    Session Open(const AuthUser& user);
    std::optional<Account> Find(const char* sql, const std::string& value);
    void MustBeFree(const std::string& email);

    SqliteDatabase database;
};

}  // namespace services
