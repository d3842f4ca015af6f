#include "server/store_connection.h"

#include "server/postgres_document_backend.h"
#include "server/postgres_sql_session.h"
#include "server/sqlite_document_backend.h"
#include "server/sqlite_sql_session.h"

namespace server {

StoreConnection::StoreConnection(const Settings& settings) {
    if (settings.location.kind == StoreLocation::Kind::Sqlite) {
        documents = std::make_unique<SqliteDocumentBackend>(settings.location.sqliteFile);
        accountSession = std::make_unique<SqliteSqlSession>(settings.location.sqliteFile);
    } else {
        auto session = std::make_unique<PostgresSqlSession>(settings.location.postgresUrl);
        documents = std::make_unique<PostgresDocumentBackend>(*session);
        accountSession = std::move(session);
    }
    accounts = std::make_unique<AccountStore>(*accountSession, settings.clock,
                                              settings.accessLifetimeSeconds,
                                              settings.refreshLifetimeSeconds);
}

StoreConnection::~StoreConnection() = default;

}  // namespace server
