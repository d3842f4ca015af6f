/*
 * Keeps accounts, their sessions and failed sign-ins in three SQL tables. A sign-in finds or
 * inserts an account and stores a session row with the hashes of a new access and refresh token,
 * while the tokens themselves go back to the caller. Later requests are matched by hashing the
 * token they bring and joining its session to the account. Refresh replaces both hashes in the
 * same row, and EndSession deletes the row; when there is a ReadCache, both also make it forget
 * what they ended. Stored times are in milliseconds, the configured lifetimes in seconds.
 */
#include "server/account_store.h"

#include <cctype>
#include <utility>

#include "services/auth/auth_exception.h"
#include "services/auth/session_token.h"
#include "services/common/storage_error.h"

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
    ("CREATE INDEX IF NOT EXISTS server_sign_in_failures_by_key ON server_sign_in_failures "
     "(failure_key, failed_on)"),
};

// AccountOf reads these columns by position, 0 to 4, and Find and Refresh pass their number, 5, so
// all of them change together. AccessTokenLookup repeats the same five and adds a sixth. The text
// ends after the alias, ready for a WHERE or JOIN.
constexpr const char* ACCOUNT_COLUMNS =
    "SELECT a.id, a.provider, a.email, a.display_name, a.password_hash FROM server_accounts a ";

// The address as compared: ASCII letters folded to lower case.
std::string EmailKey(const std::string& email) {
    std::string key = email;
    for (char& c : key) {
        // std::tolower is undefined for negative values other than EOF, and a plain char can be
        // negative for bytes above 127, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// Stores "" as NULL. A UNIQUE column such as `email_key` or `platform_player` holds many NULLs but
// only one "", so without this the second anonymous account would be refused.
SqlValue Optional(const std::string& value) {
    return value.empty() ? SqlValue(nullptr) : SqlValue(value);
}

// An empty result stands for a token that could not be hashed; AccessTokenLookup, Refresh and
// EndSession stop on it before any SQL runs.
std::string HashOf(const std::string& token) {
    return services::SessionToken::Hash(token).value_or("");
}

}  // namespace

AccountStore::AccountStore(SqlSession& session, Clock clock, std::int64_t accessLifetimeSeconds,
                           std::int64_t refreshLifetimeSeconds, ReadCache* cache)
    : session(session),
      clock(std::move(clock)),
      accessLifetimeSeconds(accessLifetimeSeconds),
      refreshLifetimeSeconds(refreshLifetimeSeconds),
      cache(cache) {
    // Runs at each construction. IF NOT EXISTS leaves present tables as they are, so a column
    // added to SCHEMA does not reach a database that already has the table.
    session.Transaction([&] {
        for (const char* statement : SCHEMA) {
            session.Execute(statement, {});
        }
    });
}

AccountStore::SignedIn AccountStore::SignInAnonymously() {
    return std::move(SignInAnonymously(1).front());
}

std::vector<AccountStore::SignedIn> AccountStore::SignInAnonymously(std::size_t count) {
    std::vector<SignedIn> results(count);
    std::vector<SqlStatement> rows;
    // Two rows for each sign-in, the account and then its session: 3 sign-ins make 6 statements.
    rows.reserve(count * 2);
    for (SignedIn& result : results) {
        result.user = NewUser(AuthUser::PROVIDER_ANONYMOUS, "", "");
        result.tokens = NewTokens();
        rows.push_back(AccountRow(result.user, "", ""));
        rows.push_back(
            SessionRow(services::SessionToken::NewUserId(), result.user.userId, result.tokens));
    }
    // Each account and its session in one transaction (one round trip on PostgreSQL): no
    // sign-in is answered before the commit that keeps it.
    session.RunAll(rows);
    return results;
}

AccountStore::SignedIn AccountStore::CreateEmailAccount(const std::string& email,
                                                        const std::string& passwordHash) {
    SignedIn result;
    try {
        session.Transaction([&] {
            // The search compares folded addresses, so one that differs only in the case of its
            // letters is already taken.
            if (FindEmailAccount(email)) {
                throw services::AuthException(services::AuthErrorCode::EmailAlreadyInUse);
            }
            result.user = Insert(AuthUser::PROVIDER_EMAIL, email, passwordHash, "", "");
            result.tokens = OpenTokens(result.user.userId);
        });
    } catch (const services::StorageError&) {
        // Two sign-ups of one address at once: the other one's account won the unique key.
        if (FindEmailAccount(email)) {
            throw services::AuthException(services::AuthErrorCode::EmailAlreadyInUse);
        }
        // The address still has no account, so the failure had another cause and goes on to the
        // caller unchanged.
        throw;
    }
    return result;
}

// Turns an anonymous account into an email account under the same id. Sessions refer to that id,
// so the player stays signed in.
services::AuthUser AccountStore::LinkEmail(const std::string& userId, const std::string& email,
                                           const std::string& passwordHash) {
    std::optional<PasswordAccount> account;
    std::int64_t changed = 0;
    try {
        session.Transaction([&] {
            if (FindEmailAccount(email)) {
                throw services::AuthException(services::AuthErrorCode::EmailAlreadyInUse);
            }
            // Only an anonymous account changes: a second link of one account changes nothing.
            changed = session.Execute(
                "UPDATE server_accounts SET provider = ?2, email = ?3, email_key = ?4, "
                "password_hash = ?5 WHERE id = ?1 AND provider = ?6",
                {userId, AuthUser::PROVIDER_EMAIL, email, EmailKey(email), passwordHash,
                 AuthUser::PROVIDER_ANONYMOUS});
            // Read after the update in the same transaction, so the user returned already carries
            // the new provider and address.
            account = Find(std::string(ACCOUNT_COLUMNS) + "WHERE a.id = ?1", userId);
        });
    } catch (const services::StorageError&) {
        // Another account took the address at the same moment: the unique key refused this one.
        if (FindEmailAccount(email)) {
            throw services::AuthException(services::AuthErrorCode::EmailAlreadyInUse);
        }
        throw;
    }
    // Tested before `changed`, which is not 1 for a missing account either; the other way round a
    // missing account would be reported as not anonymous.
    if (!account) {
        throw services::AuthException(services::AuthErrorCode::NoSignedInUser);
    }
    if (changed != 1) {
        throw services::AuthException(services::AuthErrorCode::AccountNotAnonymous);
    }
    return account->user;
}

std::optional<AccountStore::PasswordAccount> AccountStore::FindEmailAccount(
    const std::string& email) {
    return Find(std::string(ACCOUNT_COLUMNS) + "WHERE a.email_key = ?1", EmailKey(email));
}

AccountStore::SignedIn AccountStore::SignInWithPlatform(const std::string& playerId,
                                                        const std::string& displayName) {
    // Optional would store an empty id as NULL, which no later search by id matches, so each such
    // sign-in would create one more account.
    if (playerId.empty()) {
        throw services::AuthException(services::AuthErrorCode::InvalidPlatformCode);
    }
    SignedIn result;
    session.Transaction([&] {
        const auto found =
            Find(std::string(ACCOUNT_COLUMNS) + "WHERE a.platform_player = ?1", playerId);
        // `displayName` is used only for a new account; a returning player keeps the stored name.
        result.user =
            found ? found->user
                  : Insert(AuthUser::PROVIDER_GAMES_PLATFORM, "", "", playerId, displayName);
        result.tokens = OpenTokens(result.user.userId);
    });
    return result;
}

// Takes the user as given and looks nothing up, so the caller must already have established who is
// signing in.
AccountStore::SignedIn AccountStore::OpenSession(const services::AuthUser& user) {
    return SignedIn{user, OpenTokens(user.userId)};
}

std::optional<services::AuthUser> AccountStore::UserForAccessToken(const std::string& accessToken) {
    const auto live = LiveTokenFor(accessToken);
    return live ? std::optional<services::AuthUser>(live->user) : std::nullopt;
}

// Runs the lookup at once. AccessTokenLookup only builds the statement, so it can also be run
// elsewhere and its outcome handed to UserOf or LiveTokenOf.
std::optional<AccountStore::LiveToken> AccountStore::LiveTokenFor(const std::string& accessToken) {
    const auto lookup = AccessTokenLookup(accessToken);
    if (!lookup) {
        return std::nullopt;
    }
    return LiveTokenOf({session.Query(lookup->sql, lookup->parameters, lookup->columns)});
}

std::optional<SqlStatement> AccountStore::AccessTokenLookup(const std::string& accessToken) const {
    const std::string hash = HashOf(accessToken);
    if (hash.empty()) {
        return std::nullopt;
    }
    // Expiry is part of the search, so an expired token looks the same as an unknown one; at the
    // very millisecond of `access_expires` the token no longer matches. The 6 at the end is the
    // number of columns.
    return SqlStatement{
        "SELECT a.id, a.provider, a.email, a.display_name, a.password_hash, "
        "s.access_expires FROM server_accounts a "
        "JOIN server_sessions s ON s.user_id = a.id WHERE s.access_hash = ?1 "
        "AND s.access_expires > ?2",
        {hash, Now()},
        6};
}

std::optional<services::AuthUser> AccountStore::UserOf(const SqlOutcome& outcome) {
    if (outcome.rows.empty()) {
        return std::nullopt;
    }
    return AccountOf(outcome.rows.front()).user;
}

// Needs the sixth column, the expiry at position 5; rows selected with ACCOUNT_COLUMNS alone end
// at position 4.
std::optional<AccountStore::LiveToken> AccountStore::LiveTokenOf(const SqlOutcome& outcome) {
    if (outcome.rows.empty()) {
        return std::nullopt;
    }
    return LiveToken{AccountOf(outcome.rows.front()).user, outcome.rows.front().Int(5)};
}

std::optional<AccountStore::SignedIn> AccountStore::Refresh(const std::string& refreshToken) {
    const std::string hash = HashOf(refreshToken);
    if (hash.empty()) {
        return std::nullopt;
    }
    // The update itself checks the old token, so two refreshes with one token never both
    // succeed: the second finds the token replaced. The account is read in the same
    // transaction through the new access token, so it is found only when the update was made.
    Tokens tokens = NewTokens();
    // One reading of the clock serves the check and both new expiries. A lifetime of 3600 seconds
    // gives now + 3600000.
    const std::int64_t now = Now();
    const auto outcomes = session.RunAll(
        {{"UPDATE server_sessions SET access_hash = ?1, access_expires = ?2, "
          "refresh_hash = ?3, refresh_expires = ?4 WHERE refresh_hash = ?5 AND "
          "refresh_expires > ?6",
          {HashOf(tokens.accessToken), now + accessLifetimeSeconds * 1000,
           HashOf(tokens.refreshToken), now + refreshLifetimeSeconds * 1000, hash, now}},
         {std::string(ACCOUNT_COLUMNS) +
              "JOIN server_sessions s ON s.user_id = a.id WHERE s.access_hash = ?1",
          {HashOf(tokens.accessToken)},
          5}});
    // An unknown, expired or already replaced token and a session without an account all end here,
    // and the caller cannot tell them apart.
    if (outcomes[0].changed != 1 || outcomes[1].rows.empty()) {
        return std::nullopt;
    }
    SignedIn refreshed{AccountOf(outcomes[1].rows.front()).user, std::move(tokens)};
    if (cache != nullptr) {
        // The session's old access token died with the update; which one it was is not
        // known here, so every kept token of the account is looked up again.
        cache->ForgetUser(refreshed.user.userId);
    }
    return refreshed;
}

// An unknown token is no error, as the delete then matches no row. Access and refresh token share
// one row, so both end together.
void AccountStore::EndSession(const std::string& accessToken) {
    const std::string hash = HashOf(accessToken);
    if (hash.empty()) {
        return;
    }
    if (cache != nullptr) {
        cache->ForgetToken(hash);  // refused from now on, while the delete commits
    }
    session.Execute("DELETE FROM server_sessions WHERE access_hash = ?1", {hash});
    if (cache != nullptr) {
        cache->ForgetToken(hash);  // and not kept by a lookup that ran before the commit
    }
}

void AccountStore::UpdateDisplayName(const std::string& userId, const std::string& displayName) {
    // No changed row means there is no account with this id.
    if (session.Execute("UPDATE server_accounts SET display_name = ?2 WHERE id = ?1",
                        {userId, displayName}) == 0) {
        throw services::AuthException(services::AuthErrorCode::NoSignedInUser);
    }
}

// The bound is exclusive: given 1000, a failure at 1000 is not counted and one at 1001 is.
// RecordFailure deletes up to and including its own bound, so the same value in both drops only
// failures that no longer count.
AccountStore::Failures AccountStore::FailuresSince(const std::string& key,
                                                   std::int64_t sinceMilliseconds) {
    const auto rows = session.Query(
        "SELECT count(*), min(failed_on), max(failed_on) FROM server_sign_in_failures "
        "WHERE failure_key = ?1 AND failed_on > ?2",
        {key, sinceMilliseconds}, 3);
    Failures failures;
    // An aggregate without GROUP BY gives one row even when nothing matches. The count is then 0
    // and min and max are NULL, so `oldest` and `newest` mean something only when `count` is above
    // 0.
    if (!rows.empty()) {
        failures.count = rows.front().Int(0);
        failures.oldest = rows.front().Int(1);
        failures.newest = rows.front().Int(2);
    }
    return failures;
}

// Deletes the key's outdated failures along with adding the new one, so a key that keeps failing
// holds only rows later than `keepFrom`.
void AccountStore::RecordFailure(const std::string& key, std::int64_t keepFrom) {
    session.RunAll(
        {{"DELETE FROM server_sign_in_failures WHERE failure_key = ?1 AND failed_on <= ?2",
          {key, keepFrom}},
         {"INSERT INTO server_sign_in_failures (failure_key, failed_on) VALUES (?1, ?2)",
          {key, Now()}}});
}

void AccountStore::ClearFailures(const std::string& key) {
    session.Execute("DELETE FROM server_sign_in_failures WHERE failure_key = ?1", {key});
}

// Makes up a user with a new id but stores nothing; the row is written by Insert or
// SignInAnonymously. The anonymous flag is derived from the provider, as in AccountOf, so the two
// cannot disagree.
services::AuthUser AccountStore::NewUser(const std::string& provider, const std::string& email,
                                         const std::string& displayName) {
    return AuthUser{services::SessionToken::NewUserId(), email, displayName,
                    provider == AuthUser::PROVIDER_ANONYMOUS, provider};
}

// Builds the insert without running it, for a batch in SignInAnonymously or a single run in
// Insert. The address is stored twice, as given and folded: "AbC" goes into `email`, "abc" into
// `email_key`, the column that is searched.
SqlStatement AccountStore::AccountRow(const services::AuthUser& user,
                                      const std::string& passwordHash,
                                      const std::string& platformPlayer) const {
    const std::string& email = user.email;
    return {
        "INSERT INTO server_accounts (id, provider, email, email_key, password_hash, "
        "platform_player, display_name, created_on) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        {user.userId, user.providerId, Optional(email),
         Optional(email.empty() ? "" : EmailKey(email)), Optional(passwordHash),
         Optional(platformPlayer), user.displayName, Now()}};
}

// Called inside a transaction that also opens the tokens, so an account is not left behind when
// storing its session fails.
services::AuthUser AccountStore::Insert(const std::string& provider, const std::string& email,
                                        const std::string& passwordHash,
                                        const std::string& platformPlayer,
                                        const std::string& displayName) {
    const AuthUser user = NewUser(provider, email, displayName);
    const SqlStatement row = AccountRow(user, passwordHash, platformPlayer);
    session.Execute(row.sql, row.parameters);
    return user;
}

AccountStore::PasswordAccount AccountStore::AccountOf(const SqlRow& row) {
    PasswordAccount account;
    // AuthUser takes its values in another order than the columns are selected: 0, 2, 3, and then
    // the provider in 1 both for the flag and as text.
    account.user = AuthUser{row.Text(0), row.Text(2), row.Text(3),
                            row.Text(1) == AuthUser::PROVIDER_ANONYMOUS, row.Text(1)};
    account.passwordHash = row.Text(4);
    return account;
}

// `sql` has to begin with ACCOUNT_COLUMNS and use the single parameter ?1. Only the first row is
// read; the searches here go by primary key or a unique column, so there is at most one.
std::optional<AccountStore::PasswordAccount> AccountStore::Find(const std::string& sql,
                                                                const std::string& value) {
    const auto rows = session.Query(sql, {value}, 5);
    if (rows.empty()) {
        return std::nullopt;
    }
    return AccountOf(rows.front());
}

// Nothing is stored yet: the tokens count only once their hashes are written by SessionRow's
// statement or by Refresh.
AccountStore::Tokens AccountStore::NewTokens() const {
    return Tokens{services::SessionToken::Generate(), services::SessionToken::Generate(),
                  accessLifetimeSeconds};
}

SqlStatement AccountStore::SessionRow(const std::string& sessionId, const std::string& userId,
                                      const Tokens& tokens) const {
    // Read once, so both expiries are measured from exactly `created_on`.
    const std::int64_t now = Now();
    return {
        "INSERT INTO server_sessions (id, user_id, access_hash, access_expires, refresh_hash, "
        "refresh_expires, created_on) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        {sessionId, userId, HashOf(tokens.accessToken), now + accessLifetimeSeconds * 1000,
         HashOf(tokens.refreshToken), now + refreshLifetimeSeconds * 1000, now}};
}

// Adds a session and leaves the user's earlier ones alone, so one account can be signed in several
// times at once.
AccountStore::Tokens AccountStore::OpenTokens(const std::string& userId) {
    Tokens tokens = NewTokens();
    const SqlStatement row = SessionRow(services::SessionToken::NewUserId(), userId, tokens);
    session.Execute(row.sql, row.parameters);
    return tokens;
}

}  // namespace server
