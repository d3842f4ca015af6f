#include "server/account_store.h"

#include <cctype>
#include <utility>

#include "services/auth/auth_exception.h"
#include "services/auth/session_token.h"

namespace server {

namespace {

using services::AuthUser;

// One statement each: both stores prepare a single statement per text.
constexpr const char* SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS server_accounts ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " provider TEXT NOT NULL,"
    " email TEXT,"
    " email_key TEXT UNIQUE,"
    " password_hash TEXT,"
    " platform_player TEXT UNIQUE,"
    " display_name TEXT NOT NULL DEFAULT '',"
    " created_on BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS server_sessions ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " user_id TEXT NOT NULL,"
    " access_hash TEXT NOT NULL UNIQUE,"
    " access_expires BIGINT NOT NULL,"
    " refresh_hash TEXT NOT NULL UNIQUE,"
    " refresh_expires BIGINT NOT NULL,"
    " created_on BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS server_sessions_by_user ON server_sessions (user_id)",
    "CREATE TABLE IF NOT EXISTS server_sign_in_failures ("
    " failure_key TEXT NOT NULL,"
    " failed_on BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS server_sign_in_failures_by_key ON server_sign_in_failures "
    "(failure_key, failed_on)",
};

constexpr const char* ACCOUNT_COLUMNS =
    "SELECT a.id, a.provider, a.email, a.display_name, a.password_hash FROM server_accounts a ";

// The address as compared: ASCII letters folded to lower case.
std::string EmailKey(const std::string& email) {
    std::string key = email;
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

SqlValue Optional(const std::string& value) {
    return value.empty() ? SqlValue(nullptr) : SqlValue(value);
}

std::string HashOf(const std::string& token) {
    return services::SessionToken::Hash(token).value_or("");
}

}  // namespace

AccountStore::AccountStore(SqlSession& session, Clock clock, std::int64_t accessLifetimeSeconds,
                           std::int64_t refreshLifetimeSeconds)
    : session(session),
      clock(std::move(clock)),
      accessLifetimeSeconds(accessLifetimeSeconds),
      refreshLifetimeSeconds(refreshLifetimeSeconds) {
    session.Transaction([&] {
        for (const char* statement : SCHEMA) {
            session.Execute(statement, {});
        }
    });
}

AccountStore::SignedIn AccountStore::SignInAnonymously() {
    SignedIn result;
    session.Transaction([&] {
        result.user = Insert(AuthUser::PROVIDER_ANONYMOUS, "", "", "", "");
        result.tokens = NewTokens(services::SessionToken::NewUserId(), result.user.userId);
    });
    return result;
}

AccountStore::SignedIn AccountStore::CreateEmailAccount(const std::string& email,
                                                        const std::string& passwordHash) {
    SignedIn result;
    session.Transaction([&] {
        if (FindEmailAccount(email)) {
            throw services::AuthException(services::AuthErrorCode::EmailAlreadyInUse);
        }
        result.user = Insert(AuthUser::PROVIDER_EMAIL, email, passwordHash, "", "");
        result.tokens = NewTokens(services::SessionToken::NewUserId(), result.user.userId);
    });
    return result;
}

std::optional<AccountStore::PasswordAccount> AccountStore::FindEmailAccount(
    const std::string& email) {
    return Find(std::string(ACCOUNT_COLUMNS) + "WHERE a.email_key = ?1", EmailKey(email));
}

AccountStore::SignedIn AccountStore::SignInWithPlatform(const std::string& playerId,
                                                        const std::string& displayName) {
    if (playerId.empty()) {
        throw services::AuthException(services::AuthErrorCode::InvalidPlatformCode);
    }
    SignedIn result;
    session.Transaction([&] {
        const auto found =
            Find(std::string(ACCOUNT_COLUMNS) + "WHERE a.platform_player = ?1", playerId);
        result.user =
            found ? found->user
                  : Insert(AuthUser::PROVIDER_GAMES_PLATFORM, "", "", playerId, displayName);
        result.tokens = NewTokens(services::SessionToken::NewUserId(), result.user.userId);
    });
    return result;
}

AccountStore::SignedIn AccountStore::OpenSession(const services::AuthUser& user) {
    SignedIn result{user, {}};
    session.Transaction(
        [&] { result.tokens = NewTokens(services::SessionToken::NewUserId(), user.userId); });
    return result;
}

std::optional<services::AuthUser> AccountStore::UserForAccessToken(const std::string& accessToken) {
    const std::string hash = HashOf(accessToken);
    if (hash.empty()) {
        return std::nullopt;
    }
    const auto rows =
        session.Query(std::string(ACCOUNT_COLUMNS) +
                          "JOIN server_sessions s ON s.user_id = a.id WHERE s.access_hash = ?1 AND "
                          "s.access_expires > ?2",
                      {hash, Now()}, 5);
    if (rows.empty()) {
        return std::nullopt;
    }
    const SqlRow& row = rows.front();
    AuthUser user{row.Text(0), row.Text(2), row.Text(3),
                  row.Text(1) == AuthUser::PROVIDER_ANONYMOUS, row.Text(1)};
    return user;
}

std::optional<AccountStore::SignedIn> AccountStore::Refresh(const std::string& refreshToken) {
    const std::string hash = HashOf(refreshToken);
    if (hash.empty()) {
        return std::nullopt;
    }
    std::optional<SignedIn> result;
    session.Transaction([&] {
        // The update itself checks the old token, so two refreshes with one token never both
        // succeed: the second finds the token replaced.
        Tokens tokens{services::SessionToken::Generate(), services::SessionToken::Generate(),
                      accessLifetimeSeconds};
        const std::int64_t now = Now();
        if (session.Execute("UPDATE server_sessions SET access_hash = ?1, access_expires = ?2, "
                            "refresh_hash = ?3, refresh_expires = ?4 WHERE refresh_hash = ?5 AND "
                            "refresh_expires > ?6",
                            {HashOf(tokens.accessToken), now + accessLifetimeSeconds * 1000,
                             HashOf(tokens.refreshToken), now + refreshLifetimeSeconds * 1000, hash,
                             now}) != 1) {
            return;
        }
        const auto account =
            Find(std::string(ACCOUNT_COLUMNS) +
                     "JOIN server_sessions s ON s.user_id = a.id WHERE s.access_hash = ?1",
                 HashOf(tokens.accessToken));
        if (account) {
            result = SignedIn{account->user, std::move(tokens)};
        }
    });
    return result;
}

void AccountStore::EndSession(const std::string& accessToken) {
    const std::string hash = HashOf(accessToken);
    if (!hash.empty()) {
        session.Execute("DELETE FROM server_sessions WHERE access_hash = ?1", {hash});
    }
}

void AccountStore::UpdateDisplayName(const std::string& userId, const std::string& displayName) {
    if (session.Execute("UPDATE server_accounts SET display_name = ?2 WHERE id = ?1",
                        {userId, displayName}) == 0) {
        throw services::AuthException(services::AuthErrorCode::NoSignedInUser);
    }
}

AccountStore::Failures AccountStore::FailuresSince(const std::string& key,
                                                   std::int64_t sinceMilliseconds) {
    const auto rows = session.Query(
        "SELECT count(*), min(failed_on), max(failed_on) FROM server_sign_in_failures "
        "WHERE failure_key = ?1 AND failed_on > ?2",
        {key, sinceMilliseconds}, 3);
    Failures failures;
    if (!rows.empty()) {
        failures.count = rows.front().Int(0);
        failures.oldest = rows.front().Int(1);
        failures.newest = rows.front().Int(2);
    }
    return failures;
}

void AccountStore::RecordFailure(const std::string& key, std::int64_t keepFrom) {
    session.Transaction([&] {
        session.Execute(
            "DELETE FROM server_sign_in_failures WHERE failure_key = ?1 AND failed_on <= ?2",
            {key, keepFrom});
        session.Execute(
            "INSERT INTO server_sign_in_failures (failure_key, failed_on) VALUES (?1, ?2)",
            {key, Now()});
    });
}

void AccountStore::ClearFailures(const std::string& key) {
    session.Execute("DELETE FROM server_sign_in_failures WHERE failure_key = ?1", {key});
}

services::AuthUser AccountStore::Insert(const std::string& provider, const std::string& email,
                                        const std::string& passwordHash,
                                        const std::string& platformPlayer,
                                        const std::string& displayName) {
    AuthUser user{services::SessionToken::NewUserId(), email, displayName,
                  provider == AuthUser::PROVIDER_ANONYMOUS, provider};
    session.Execute(
        "INSERT INTO server_accounts (id, provider, email, email_key, password_hash, "
        "platform_player, display_name, created_on) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        {user.userId, provider, Optional(email), Optional(email.empty() ? "" : EmailKey(email)),
         Optional(passwordHash), Optional(platformPlayer), displayName, Now()});
    return user;
}

std::optional<AccountStore::PasswordAccount> AccountStore::Find(const std::string& sql,
                                                                const std::string& value) {
    const auto rows = session.Query(sql, {value}, 5);
    if (rows.empty()) {
        return std::nullopt;
    }
    const SqlRow& row = rows.front();
    PasswordAccount account;
    account.user = AuthUser{row.Text(0), row.Text(2), row.Text(3),
                            row.Text(1) == AuthUser::PROVIDER_ANONYMOUS, row.Text(1)};
    account.passwordHash = row.Text(4);
    return account;
}

AccountStore::Tokens AccountStore::NewTokens(const std::string& sessionId,
                                             const std::string& userId) {
    Tokens tokens{services::SessionToken::Generate(), services::SessionToken::Generate(),
                  accessLifetimeSeconds};
    const std::int64_t now = Now();
    session.Execute(
        "INSERT INTO server_sessions (id, user_id, access_hash, access_expires, refresh_hash, "
        "refresh_expires, created_on) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        {sessionId, userId, HashOf(tokens.accessToken), now + accessLifetimeSeconds * 1000,
         HashOf(tokens.refreshToken), now + refreshLifetimeSeconds * 1000, now});
    return tokens;
}

}  // namespace server
