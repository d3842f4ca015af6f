#pragma once

#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "server/sql_session.h"

namespace server {

/// SqlSession on one PostgreSQL connection (libpq). Every statement with parameters runs as a
/// prepared statement, made once per text and kept; the ?N placeholders of the shared SQL
/// become PostgreSQL's $N. A batch goes out in pipeline mode: all its statements and one sync,
/// so one round trip, as one implicit transaction. A broken connection is re-opened at the next
/// statement.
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
    /// Inside a transaction: waits until no other transaction (of any server on the database)
    /// holds the lock `name`, and holds it until this transaction ends.
    void Lock(const std::string& name);
    /// Sends the statements and one sync in pipeline mode and then reads every answer.
    std::vector<SqlOutcome> RunAll(const std::vector<SqlStatement>& statements) override;

private:
    PGresult* Run(const std::string& sql, const std::vector<SqlValue>& parameters);
    const std::string& Prepared(const std::string& sql, size_t parameterCount);
    void Command(const char* sql);
    void Connect();
    void EnsureConnected();
    [[noreturn]] void ThrowBroken(const std::string& doing);

    std::string url;
    PGconn* connection = nullptr;
    std::unordered_map<std::string, std::string> prepared;  // SQL text -> statement name
    int depth = 0;
};

}  // namespace server
