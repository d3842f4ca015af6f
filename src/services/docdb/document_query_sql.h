#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/docdb/query_request.h"

namespace services {

/// Turns a QueryRequest into SQL over the `documents` table. The SQL text is made only of fixed
/// fragments; the collection, every field name and every value become numbered parameters.
/// The few fields that have an index of their own (the leaderboard's `signInMethod` and
/// `medalsTotal`, the freed numbers' `deletedOn`, a level list's `author` and `updatedOn`) are
/// read with the same fixed expressions the indexes were made with, so SQLite can use them. A
/// limited query that excludes one text of the field it is first ordered by (the leaderboard's
/// `signInMethod != "anonymous"`) reads the index ranges either side of that text instead of
/// stepping over every excluded document.
/// Throws StorageError (InvalidArgument) for a query that cannot be asked.
class DocumentQuerySql {
public:
    /// The SQL of `request` selecting `id, data` in the query's order.
    static DocumentQuerySql Select(const QueryRequest& request);
    /// The SQL of `request` selecting the number of matching documents (up to the limit).
    static DocumentQuerySql Count(const QueryRequest& request);
    /// The fixed statements that create the indexes the fast queries rely on.
    static const char* IndexSchema();
    /// Refuses a query without a collection or with a limit below 1 (InvalidArgument); shared
    /// with the server's PostgreSQL queries.
    static void CheckRequest(const QueryRequest& request);
    /// Refuses a filter whose value is a list or an object, or that orders against null.
    static void CheckFilter(const QueryRequest::Filter& filter);
    /// The SQL comparison of `op` (" = ", " < ", ...; != is written as NOT of " = ").
    static const char* ComparisonOf(FilterOperator op);

    /// The statement's text.
    const std::string& Sql() const { return sql; }
    /// The values of the parameters ?1, ?2, ... in order.
    const std::vector<nlohmann::json>& Parameters() const { return parameters; }

private:
    struct Field {
        std::string value;  // SQL expression of the field's value
        std::string type;   // SQL expression of its JSON type, NULL when it is missing
    };

    explicit DocumentQuerySql(const QueryRequest& request);
    std::string Parameter(nlohmann::json value);
    Field FieldOf(const std::string& name);
    std::string Condition(const QueryRequest::Filter& filter);
    std::string Where(const QueryRequest& request, std::optional<std::size_t> skipped);
    std::string Order(const QueryRequest& request);
    std::string Limit(const QueryRequest& request);
    std::string Source(const QueryRequest& request);

    std::string sql;
    std::vector<nlohmann::json> parameters;
};

}  // namespace services
