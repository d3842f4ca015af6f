#pragma once

#include <memory>

#include "server/account_store.h"
#include "server/document_backend.h"
#include "server/sql_session.h"
#include "server/store_location.h"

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
    };

    /// Opens the connections `settings` name; throws StorageError when the store cannot be
    /// opened.
    explicit StoreConnection(const Settings& settings);
    ~StoreConnection();

    /// The documents.
    DocumentBackend& Documents() { return *documents; }
    /// The accounts and sessions.
    AccountStore& Accounts() { return *accounts; }

private:
    std::unique_ptr<SqlSession> accountSession;  // first: the others may use it
    std::unique_ptr<DocumentBackend> documents;
    std::unique_ptr<AccountStore> accounts;
};

}  // namespace server
