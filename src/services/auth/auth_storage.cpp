/*
 * Keeps accounts and their sessions in two SQLite tables. Each sign-in finds or inserts an account
 * row and then opens a session for it inside one transaction; the caller gets the plain token
 * while the table gets only its hash. Later calls present that token, which is hashed again to
 * find the account. Rule checks and password hashing come before the transactions, and refusals
 * leave as AuthException.
 */
#include "services/auth/auth_storage.h"

#include <chrono>

#include "services/auth/account_rules.h"
#include "services/auth/auth_exception.h"
#include "services/auth/password_hasher.h"
#include "services/auth/session_token.h"
#include "services/auth/sodium_library.h"

namespace services {

namespace {

// IF NOT EXISTS lets this run at every opening, but it leaves an existing table as it is, so a new
// column needs a migration of its own. UNIQUE in SQLite allows many NULLs, which is how accounts
// without an address or a platform player live side by side.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS auth_users ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " provider TEXT NOT NULL,"
    " email TEXT UNIQUE COLLATE NOCASE,"
    " password_hash TEXT,"
    " platform_player TEXT UNIQUE,"
    " display_name TEXT NOT NULL DEFAULT '',"
    " created_on INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS auth_sessions ("
    " token_hash TEXT PRIMARY KEY NOT NULL,"
    " user_id TEXT NOT NULL REFERENCES auth_users (id) ON DELETE CASCADE,"
    " created_on INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS auth_sessions_by_user ON auth_sessions (user_id);";

constexpr const char* BY_EMAIL =
    "SELECT id, provider, email, display_name, password_hash FROM auth_users WHERE email = ?1";
constexpr const char* BY_ID =
    "SELECT id, provider, email, display_name, password_hash FROM auth_users WHERE id = ?1";
constexpr const char* BY_PLATFORM_PLAYER =
    "SELECT id, provider, email, display_name, password_hash FROM auth_users "
    "WHERE platform_player = ?1";
constexpr const char* BY_TOKEN_HASH =
    "SELECT u.id, u.provider, u.email, u.display_name, u.password_hash FROM auth_sessions s "
    "JOIN auth_users u ON u.id = s.user_id WHERE s.token_hash = ?1";

// Milliseconds since the Unix epoch, from the wall clock. That clock can be set back, so
// created_on doesn't prove which row came first.
std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Stores "" as NULL. Two rows with '' in a UNIQUE column would collide, so without this the second
// anonymous account could not be inserted.
void BindOptional(SqliteStatement& statement, int index, const std::string& value) {
    if (value.empty()) {
        statement.BindNull(index);
    } else {
        statement.BindText(index, value);
    }
}

}  // namespace

AuthStorage::AuthStorage(std::filesystem::path file, SqliteDatabase::Options options)
    : database(std::move(file), options) {
    SodiumLibrary::Init();
    database.Execute("PRAGMA foreign_keys = ON");
    database.Transaction([this] { database.Execute(SCHEMA); });
}

AuthStorage::Session AuthStorage::SignInAnonymously() {
    Session session;
    // The account and its session are written together: no other sign-in finds an anonymous
    // account, so one without a session could not be reached again.
    database.Transaction(
        [&] { session = Open(Insert(AuthUser::PROVIDER_ANONYMOUS, "", "", "", "")); });
    return session;
}

AuthStorage::Session AuthStorage::CreateEmailAccount(const std::string& email,
                                                     const std::string& password) {
    // The cheap checks come first, so a refused request doesn't pay for the hash.
    AccountRules::CheckNewAccount(email, password);
    // Hashing takes a while: done before the write lock is taken.
    const std::string hash = PasswordHasher::Hash(password);
    Session session;
    database.Transaction([&] {
        // Checked in the same transaction as the insert, so a used address is reported as
        // EmailAlreadyInUse and not as a broken UNIQUE constraint.
        MustBeFree(email);
        session = Open(Insert(AuthUser::PROVIDER_EMAIL, email, hash, "", ""));
    });
    return session;
}

AuthUser AuthStorage::LinkEmail(const std::string& userId, const std::string& email,
                                const std::string& password) {
    AccountRules::CheckNewAccount(email, password);
    const std::string hash = PasswordHasher::Hash(password);
    AuthUser user;
    database.Transaction([&] {
        // The row decides, not what the caller believes about the account. The order of the checks
        // sets the error: an account that already has an email gets AccountNotAnonymous even when
        // the new address is taken too.
        const std::optional<Account> account = Find(BY_ID, userId);
        if (!account) {
            throw AuthException(AuthErrorCode::NoSignedInUser);
        }
        if (!account->user.isAnonymous) {
            throw AuthException(AuthErrorCode::AccountNotAnonymous);
        }
        MustBeFree(email);
        database
            .Statement(
                "UPDATE auth_users SET provider = ?2, email = ?3, password_hash = ?4 "
                "WHERE id = ?1")
            .BindText(1, userId)
            .BindText(2, AuthUser::PROVIDER_EMAIL)
            .BindText(3, email)
            .BindText(4, hash)
            .Run();
        // The row was read before the update, so the changed fields are repeated here by hand; a
        // column added to the UPDATE needs the same. The id stays, so existing sessions still lead
        // to this account.
        user = account->user;
        user.email = email;
        user.providerId = AuthUser::PROVIDER_EMAIL;
        user.isAnonymous = false;
    });
    return user;
}

AuthStorage::Session AuthStorage::SignInWithEmail(const std::string& email,
                                                  const std::string& password) {
    AccountRules::CheckSignIn(email, password);
    const std::optional<Account> account = Find(BY_EMAIL, email);
    if (!account || account->passwordHash.empty()) {
        // Spends the time of a password check although there is no hash to check, so the delay
        // doesn't tell an unknown address from a wrong password.
        PasswordHasher::VerifyAgainstNothing(password);
        throw AuthException(AuthErrorCode::InvalidCredential);
    }
    if (!PasswordHasher::Verify(account->passwordHash, password)) {
        throw AuthException(AuthErrorCode::InvalidCredential);
    }
    Session session;
    // Only the session insert needs the transaction; the slow verification is already over.
    database.Transaction([&] { session = Open(account->user); });
    return session;
}

AuthStorage::Session AuthStorage::SignInWithPlatform(const std::string& playerId,
                                                     const std::string& displayName) {
    // An empty id would be stored as NULL, which the lookup by player never matches, so each such
    // sign-in would make another account.
    if (playerId.empty()) {
        throw AuthException(AuthErrorCode::InvalidPlatformCode);
    }
    Session session;
    database.Transaction([&] {
        // displayName counts only on the first sign-in. A known player keeps the stored name, even
        // if the platform now reports another.
        const std::optional<Account> account = Find(BY_PLATFORM_PLAYER, playerId);
        session = Open(
            account ? account->user
                    : Insert(AuthUser::PROVIDER_GAMES_PLATFORM, "", "", playerId, displayName));
    });
    return session;
}

std::optional<AuthUser> AuthStorage::UserForToken(const std::string& token) {
    const std::optional<std::string> hash = SessionToken::Hash(token);
    if (!hash) {
        return std::nullopt;
    }
    const std::optional<Account> account = Find(BY_TOKEN_HASH, *hash);
    if (!account) {
        return std::nullopt;
    }
    return account->user;
}

void AuthStorage::UpdateDisplayName(const std::string& userId, const std::string& displayName) {
    SqliteStatement& statement =
        database.Statement("UPDATE auth_users SET display_name = ?2 WHERE id = ?1");
    statement.BindText(1, userId).BindText(2, displayName).Run();
    // SQLite counts matched rows, even if the value stays the same. Setting the same name twice
    // therefore succeeds, and 0 means that no account has this id.
    if (database.Changes() == 0) {
        throw AuthException(AuthErrorCode::NoSignedInUser);
    }
}

void AuthStorage::EndSession(const std::string& token) {
    const std::optional<std::string> hash = SessionToken::Hash(token);
    if (!hash) {
        return;
    }
    SqliteStatement& statement =
        database.Statement("DELETE FROM auth_sessions WHERE token_hash = ?1");
    statement.BindText(1, *hash).Run();
}

// Writes the row and returns the matching AuthUser without reading it back. It opens no session;
// callers pair it with Open in their transaction.
AuthUser AuthStorage::Insert(const std::string& provider, const std::string& email,
                             const std::string& passwordHash, const std::string& platformPlayer,
                             const std::string& displayName) {
    AuthUser user;
    user.userId = SessionToken::NewUserId();
    user.providerId = provider;
    user.email = email;
    user.displayName = displayName;
    user.isAnonymous = provider == AuthUser::PROVIDER_ANONYMOUS;
    SqliteStatement& statement = database.Statement(
        "INSERT INTO auth_users (id, provider, email, password_hash, platform_player, "
        "display_name, created_on) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    statement.BindText(1, user.userId).BindText(2, provider);
    BindOptional(statement, 3, email);
    BindOptional(statement, 4, passwordHash);
    BindOptional(statement, 5, platformPlayer);
    statement.BindText(6, displayName).BindInt64(7, NowMilliseconds()).Run();
    return user;
}

// The returned token is the only plain copy, since the table can't give it back. An account may
// have several sessions at once, as older ones are left alone.
AuthStorage::Session AuthStorage::Open(const AuthUser& user) {
    Session session{user, SessionToken::Generate()};
    const std::string hash = *SessionToken::Hash(session.token);
    SqliteStatement& statement = database.Statement(
        "INSERT INTO auth_sessions (token_hash, user_id, created_on) VALUES (?1, ?2, ?3)");
    statement.BindText(1, hash).BindText(2, user.userId).BindInt64(3, NowMilliseconds()).Run();
    return session;
}

// Gives the single match or nothing; each query filters on a unique column, so there is no second
// row to look for.
std::optional<AuthStorage::Account> AuthStorage::Find(const char* sql, const std::string& value) {
    SqliteStatement& statement = database.Statement(sql);
    statement.BindText(1, value);
    if (!statement.Step()) {
        return std::nullopt;
    }
    Account account;
    account.user.userId = statement.ColumnText(0);
    account.user.providerId = statement.ColumnText(1);
    account.user.email = statement.ColumnText(2);
    account.user.displayName = statement.ColumnText(3);
    account.user.isAnonymous = account.user.providerId == AuthUser::PROVIDER_ANONYMOUS;
    account.passwordHash = statement.ColumnText(4);
    statement.Reset();  // a statement left on a row would keep its read snapshot open
    return account;
}

void AuthStorage::MustBeFree(const std::string& email) {
    if (Find(BY_EMAIL, email)) {
        throw AuthException(AuthErrorCode::EmailAlreadyInUse);
    }
}

}  // namespace services
