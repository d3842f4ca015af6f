#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "server/sql_value.h"
#include "services/docdb/query_request.h"

namespace server {

/// Turns a QueryRequest into PostgreSQL over the JSONB `documents` table, with the results of
/// the game's embedded store: numbers compare with numbers, strings with strings (byte order),
/// booleans with booleans; an ordering puts missing fields first when ascending, then numbers,
/// then strings; ties end by document id. The SQL text is made of fixed fragments only; the
/// collection, field names and values are parameters. The indexed fields (the leaderboard's,
/// the freed numbers' and a level list's) are read through the fixed expressions the indexes
/// are made of. A limited query that excludes one string of the field it is first ordered by
/// (the leaderboard's `signInMethod != "anonymous"`) reads the runs of the index around that
/// string instead of stepping over every excluded document. Throws StorageError (InvalidArgument)
/// for a query that cannot be asked.
class PostgresQuerySql {
public:
    /// The SQL of `request` selecting `id, data::text` in the query's order.
    static PostgresQuerySql Select(const services::QueryRequest& request);
    /// The SQL of `request` selecting the number of matching documents (up to the limit).
    static PostgresQuerySql Count(const services::QueryRequest& request);
    /// The fixed statements that create the table and its indexes, one per entry.
    static std::vector<std::string> Schema();

    /// The statement's text (?N placeholders).
    const std::string& Sql() const { return sql; }
    /// The values of the parameters ?1, ?2, ... in order.
    const std::vector<SqlValue>& Parameters() const { return parameters; }

private:
    explicit PostgresQuerySql(const services::QueryRequest& request);
    std::string Parameter(SqlValue value);
    std::string FieldOf(const std::string& name);
    std::string Condition(const services::QueryRequest::Filter& filter);
    std::string Where(const services::QueryRequest& request, std::optional<std::size_t> skipped);
    std::string Order(const services::QueryRequest& request);
    std::string Limit(const services::QueryRequest& request);
    std::string Source(const services::QueryRequest& request);

    std::string sql;
    std::vector<SqlValue> parameters;
};

}  // namespace server
