#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/sql_row.h"
#include "server/sql_value.h"

namespace server {

/// One statement of a batch: its SQL, its bound parameters and, for a query, how many
/// columns its rows have (0 for a change).
struct SqlStatement {
    std::string sql;                   ///< fixed text with ?1, ?2, ...
    std::vector<SqlValue> parameters;  ///< the values bound to them
    size_t columns = 0;                ///< columns of each row a query returns
};

/// What one statement of a batch gave.
struct SqlOutcome {
    std::vector<SqlRow> rows;  ///< the rows of a query
    std::int64_t changed = 0;  ///< the rows a change changed
};

/// One connection to the server's relational store (SQLite or PostgreSQL) for the account
/// tables. Statements are fixed text written in the code with numbered parameters ?1, ?2, ...;
/// every outside value is bound, never written into the text. Failures throw
/// services::StorageError. Not for use from two threads at once.
class SqlSession {
public:
    virtual ~SqlSession() = default;

    /// Runs `sql` with `parameters` and returns its rows of `columns` columns each.
    virtual std::vector<SqlRow> Query(const std::string& sql,
                                      const std::vector<SqlValue>& parameters, size_t columns) = 0;
    /// Runs `sql` with `parameters`; returns the number of rows it changed.
    virtual std::int64_t Execute(const std::string& sql,
                                 const std::vector<SqlValue>& parameters) = 0;
    /// Runs `body` as one transaction that holds the write lock: all of it or nothing.
    virtual void Transaction(const std::function<void()>& body) = 0;
    /// Runs `statements` in order as one transaction (all of them or none) and returns what
    /// each gave; PostgreSQL gets them all in one round trip.
    virtual std::vector<SqlOutcome> RunAll(const std::vector<SqlStatement>& statements) = 0;
};

}  // namespace server
