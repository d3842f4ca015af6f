/*
 * Ties one worker to the configured store. For SQLite the constructor opens two connections on the
 * same file, one for documents and one for accounts; for PostgreSQL both parts share a single
 * session. The account store is then built on the account session. ReadSignedIn uses the shared
 * session to send the token lookup and the document read as one batch, and otherwise resolves the
 * token alone.
 */
#include "server/store_connection.h"

#include "server/postgres_document_backend.h"
#include "server/postgres_sql_session.h"
#include "server/sqlite_document_backend.h"
#include "server/sqlite_sql_session.h"
#include "services/common/storage_error.h"

namespace server {

StoreConnection::StoreConnection(const Settings& settings) : checkpointer(settings.checkpointer) {
    if (settings.location.kind == StoreLocation::Kind::Sqlite) {
        auto backend = std::make_unique<SqliteDocumentBackend>(settings.location.sqliteFile,
                                                               settings.readCache.get());
        auto session = std::make_unique<SqliteSqlSession>(settings.location.sqliteFile);
        // Both connections commit to the same log, so both are handed over; one left out would
        // still checkpoint after its own commits.
        if (checkpointer) {
            checkpointer->Watch(backend->Database());
            checkpointer->Watch(session->Database());
        }
        documents = std::move(backend);
        accountSession = std::move(session);
    } else {
        postgres = true;
        auto session = std::make_unique<PostgresSqlSession>(settings.location.postgresUrl);
        // The backend gets a reference to the session itself, which stays put when the pointer to
        // it is moved into accountSession below.
        documents = std::make_unique<PostgresDocumentBackend>(*session);
        accountSession = std::move(session);
    }
    accounts = std::make_unique<AccountStore>(
        *accountSession, settings.clock, settings.accessLifetimeSeconds,
        settings.refreshLifetimeSeconds, postgres ? nullptr : settings.readCache.get());
}

StoreConnection::~StoreConnection() = default;

StoreConnection::SignedInRead StoreConnection::ReadSignedIn(const std::string& accessToken,
                                                            const std::string& collection,
                                                            const std::string& id) {
    const auto lookup = accounts->AccessTokenLookup(accessToken);
    if (!lookup) {
        return {};
    }
    if (postgres) {
        try {
            const auto outcomes = accountSession->RunAll(
                {*lookup, PostgresDocumentBackend::TextRead(collection, id)});
            const auto live = AccountStore::LiveTokenOf(outcomes[0]);
            SignedInRead found{live ? std::optional<services::AuthUser>(live->user) : std::nullopt,
                               true, std::nullopt, live ? live->expires : 0};
            // The document is filled in even when the token is not live, so the caller must look
            // at `user` first. As `read` is already true, an empty `document` here means there is
            // no such row.
            if (!outcomes[1].rows.empty()) {
                found.document =
                    PostgresDocumentBackend::TextOf(outcomes[1].rows.front(), collection, id);
            }
            return found;
        } catch (const services::StorageError&) {
            // The document part failed or was refused: the lookup alone decides, and the
            // request reads the document the usual way, after the access checks.
        }
    }
    // Reached for SQLite and after a failed batch; a StorageError thrown here goes on to the
    // caller.
    const auto live = accounts->LiveTokenFor(accessToken);
    if (!live) {
        return {};
    }
    return {live->user, false, std::nullopt, live->expires};
}

}  // namespace server
