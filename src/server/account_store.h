#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/read_cache.h"
#include "server/sql_session.h"
#include "services/auth/auth_user.h"

namespace server {

/// The server's accounts, sessions and failed sign-ins, on one SqlSession (the same SQL on
/// SQLite and PostgreSQL). Passwords are kept only as Argon2id hashes; access and refresh
/// tokens (256 random bits each) only as hashes. An access token lives at most the access
/// lifetime; a refresh token is replaced by a new one each time it is used and dies with its
/// session at sign-out. Refusals throw services::AuthException, storage failures StorageError.
class AccountStore {
public:
    /// Milliseconds since the epoch (tests pass a clock of their own).
    using Clock = std::function<std::int64_t()>;

    /// The tokens of one session as the client receives them (secrets: never logged).
    struct Tokens {
        std::string accessToken;     ///< for the Authorization header
        std::string refreshToken;    ///< for a new pair once the access token expired
        std::int64_t expiresIn = 0;  ///< seconds the access token lives
    };
    /// A signed-in account and its new session.
    struct SignedIn {
        services::AuthUser user;  ///< the account
        Tokens tokens;            ///< its session's tokens
    };
    /// An email account's stored password hash.
    struct PasswordAccount {
        services::AuthUser user;   ///< the account
        std::string passwordHash;  ///< its Argon2id hash string
    };
    /// The failed sign-ins under one key within a window.
    struct Failures {
        std::int64_t count = 0;   ///< how many
        std::int64_t oldest = 0;  ///< time of the oldest, milliseconds since the epoch
        std::int64_t newest = 0;  ///< time of the newest
    };

    /// A live access token's account and when the token expires.
    struct LiveToken {
        services::AuthUser user;   ///< the account
        std::int64_t expires = 0;  ///< milliseconds since the epoch
    };

    /// The store on `session`, with `clock`, access tokens living `accessLifetimeSeconds` and
    /// refresh tokens `refreshLifetimeSeconds`. Creates the tables when missing. `cache` (may
    /// be null) is told every access token that stops being live before its expiry.
    AccountStore(SqlSession& session, Clock clock, std::int64_t accessLifetimeSeconds,
                 std::int64_t refreshLifetimeSeconds, ReadCache* cache = nullptr);

    /// A new anonymous account, signed in.
    SignedIn SignInAnonymously();
    /// `count` new anonymous accounts, signed in, written in one transaction (one commit for
    /// all of them; all of them or none).
    std::vector<SignedIn> SignInAnonymously(std::size_t count);
    /// A new email account with the Argon2id `passwordHash`, signed in; EmailAlreadyInUse when
    /// the address (compared without regard to ASCII case) has an account.
    SignedIn CreateEmailAccount(const std::string& email, const std::string& passwordHash);
    /// Makes the anonymous account `userId` an email account of `email` with the Argon2id
    /// `passwordHash`, keeping its id and sessions; EmailAlreadyInUse when the address has an
    /// account, AccountNotAnonymous when `userId` is not an anonymous account, NoSignedInUser
    /// when there is no such account.
    services::AuthUser LinkEmail(const std::string& userId, const std::string& email,
                                 const std::string& passwordHash);
    /// The email account of `email`, or nothing.
    std::optional<PasswordAccount> FindEmailAccount(const std::string& email);
    /// The account of games-platform player `playerId`, made on first use, signed in.
    SignedIn SignInWithPlatform(const std::string& playerId, const std::string& displayName);
    /// A new session for `user`.
    SignedIn OpenSession(const services::AuthUser& user);
    /// The account of a live access token, or nothing (unknown, expired, ended, malformed).
    std::optional<services::AuthUser> UserForAccessToken(const std::string& accessToken);
    /// The statement UserForAccessToken runs, for a batch; nothing for a malformed token
    /// (which names no account).
    std::optional<SqlStatement> AccessTokenLookup(const std::string& accessToken) const;
    /// The account the lookup's `outcome` found, or nothing.
    static std::optional<services::AuthUser> UserOf(const SqlOutcome& outcome);
    /// The account and expiry the lookup's `outcome` found, or nothing.
    static std::optional<LiveToken> LiveTokenOf(const SqlOutcome& outcome);
    /// What UserForAccessToken finds, with the token's expiry.
    std::optional<LiveToken> LiveTokenFor(const std::string& accessToken);
    /// Replaces the session's tokens when `refreshToken` is its live refresh token; nothing
    /// otherwise (a used, ended, expired or malformed one).
    std::optional<SignedIn> Refresh(const std::string& refreshToken);
    /// Ends the session of `accessToken` (its refresh token dies too).
    void EndSession(const std::string& accessToken);
    /// Sets the display name of account `userId`.
    void UpdateDisplayName(const std::string& userId, const std::string& displayName);

    /// The failed sign-ins under `key` since `sinceMilliseconds`.
    Failures FailuresSince(const std::string& key, std::int64_t sinceMilliseconds);
    /// Records a failed sign-in under `key` now (and forgets those older than `keepFrom`).
    void RecordFailure(const std::string& key, std::int64_t keepFrom);
    /// Forgets the failed sign-ins under `key`.
    void ClearFailures(const std::string& key);

    /// The current time of the store's clock, milliseconds since the epoch.
    std::int64_t Now() const { return clock(); }

private:
    static services::AuthUser NewUser(const std::string& provider, const std::string& email,
                                      const std::string& displayName);
    SqlStatement AccountRow(const services::AuthUser& user, const std::string& passwordHash,
                            const std::string& platformPlayer) const;
    services::AuthUser Insert(const std::string& provider, const std::string& email,
                              const std::string& passwordHash, const std::string& platformPlayer,
                              const std::string& displayName);
    static PasswordAccount AccountOf(const SqlRow& row);
    std::optional<PasswordAccount> Find(const std::string& sql, const std::string& value);
    Tokens NewTokens() const;
    SqlStatement SessionRow(const std::string& sessionId, const std::string& userId,
                            const Tokens& tokens) const;
    Tokens OpenTokens(const std::string& userId);

    SqlSession& session;
    Clock clock;
    std::int64_t accessLifetimeSeconds;
    std::int64_t refreshLifetimeSeconds;
    ReadCache* cache;
};

}  // namespace server
