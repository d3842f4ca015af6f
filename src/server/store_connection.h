#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/account_store.h"
#include "server/document_backend.h"
#include "server/read_cache.h"
#include "server/sql_session.h"
#include "server/store_location.h"
#include "server/wal_checkpointer.h"

namespace server {

/// What the server stores, reached through one worker's connections: the documents and the
/// accounts. Made by the StorePool; used by one request at a time.
class StoreConnection {
public:
    /// The settings every connection is made with.
    struct Settings {
        StoreLocation location;                            ///< where the data lives
        AccountStore::Clock clock;                         ///< the time base of tokens and lockouts
        std::int64_t accessLifetimeSeconds = 3600;         ///< how long an access token lives
        std::int64_t refreshLifetimeSeconds = 90 * 86400;  ///< how long a refresh token lives
        /// SQLite: copies the log back for every connection, off the requests (none: each
        /// connection does it itself after its commits, as SQLite does by default).
        std::shared_ptr<WalCheckpointer> checkpointer;
        /// SQLite, when this server is the one process writing the file: told every level
        /// write and every ended session once committed (none: nothing is kept in memory).
        std::shared_ptr<ReadCache> readCache;
    };

    /// Opens the connections `settings` name; throws StorageError when the store cannot be
    /// opened.
    explicit StoreConnection(const Settings& settings);
    ~StoreConnection();

    /// The documents.
    DocumentBackend& Documents() { return *documents; }
    /// The accounts and sessions.
    AccountStore& Accounts() { return *accounts; }

    /// What a signed-in read of one document finds.
    struct SignedInRead {
        std::optional<services::AuthUser> user;  ///< the token's account; nothing when not live
        bool read = false;                       ///< whether `document` was read (else read it)
        std::optional<std::string> document;     ///< the document's JSON text; nothing if missing
        std::int64_t expires = 0;                ///< when the token expires, with `user`
    };
    /// The account of `accessToken` and, when the store can read both at once (PostgreSQL: in
    /// one round trip), document `id` of `collection`, to answer once the access rules allow
    /// it. Throws StorageError as UserForAccessToken does.
    SignedInRead ReadSignedIn(const std::string& accessToken, const std::string& collection,
                              const std::string& id);

private:
    std::shared_ptr<WalCheckpointer> checkpointer;  // first: the connections tell it their commits
    std::unique_ptr<SqlSession> accountSession;     // next: the others may use it
    bool postgres = false;
    std::unique_ptr<DocumentBackend> documents;
    std::unique_ptr<AccountStore> accounts;
};

}  // namespace server
