#pragma once

#include <filesystem>

#include "server/sql_session.h"
#include "services/common/sqlite_database.h"

namespace server {

/// SqlSession on one SQLite connection (write-ahead logging; a writer waits for another up to
/// the busy timeout).
class SqliteSqlSession : public SqlSession {
public:
    /// Opens (or creates) the database `file`.
    explicit SqliteSqlSession(std::filesystem::path file);

    /// Runs a query through a kept prepared statement.
    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters,
                              size_t columns) override;
    /// Runs a change through a kept prepared statement.
    std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& parameters) override;
    /// BEGIN IMMEDIATE ... COMMIT (a savepoint when nested).
    void Transaction(const std::function<void()>& body) override;
    /// The statements one after the other inside Transaction.
    std::vector<SqlOutcome> RunAll(const std::vector<SqlStatement>& statements) override;

    /// The connection.
    services::SqliteDatabase& Database() { return database; }

private:
    services::SqliteStatement& Bound(const std::string& sql,
                                     const std::vector<SqlValue>& parameters);

    services::SqliteDatabase database;
};

}  // namespace server
