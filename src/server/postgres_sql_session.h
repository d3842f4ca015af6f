#pragma once

#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "server/sql_session.h"

namespace server {

/// SqlSession on one PostgreSQL connection (libpq). Every statement with parameters runs as a
/// prepared statement, made once per text and kept; the ?N placeholders of the shared SQL
/// become PostgreSQL's $N. A broken connection is re-opened at the next statement.
class PostgresSqlSession : public SqlSession {
public:
    /// Connects to `url` (postgresql://...); throws StorageError (CannotOpen) naming the
    /// server without its password.
    explicit PostgresSqlSession(std::string url);
    ~PostgresSqlSession() override;
    PostgresSqlSession(const PostgresSqlSession&) = delete;
    PostgresSqlSession& operator=(const PostgresSqlSession&) = delete;

    /// Runs a prepared query.
    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters,
                              size_t columns) override;
    /// Runs a prepared change.
    std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& parameters) override;
    /// BEGIN ... COMMIT (a savepoint when nested); ROLLBACK when `body` throws.
    void Transaction(const std::function<void()>& body) override;
    /// Like Transaction, but first takes the store-wide write lock, so that transactions that
    /// read, check and write never interleave (as SQLite's write lock does).
    void ExclusiveTransaction(const std::function<void()>& body);

private:
    PGresult* Run(const std::string& sql, const std::vector<SqlValue>& parameters);
    void Command(const char* sql);
    void Connect();

    std::string url;
    PGconn* connection = nullptr;
    std::unordered_map<std::string, std::string> prepared;  // SQL text -> statement name
    int depth = 0;
};

}  // namespace server
