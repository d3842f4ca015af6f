#include "server/postgres_query_sql.h"

#include "services/common/storage_error.h"
#include "services/docdb/document_query_sql.h"

namespace server {

namespace {

using services::FilterOperator;
using services::SortDirection;
using services::StorageError;

// Fields read through fixed expressions; the indexes below are made of the same text.
constexpr const char* INDEXED_FIELDS[] = {"signInMethod", "medalsTotal", "deletedOn", "author",
                                          "updatedOn"};

// The three sort keys of a JSONB value: its kind (missing or null, number or boolean,
// string, other), its number and its string.
std::string SortKeys(const std::string& x, const char* direction) {
    const std::string d = direction;
    return "(CASE jsonb_typeof(" + x +
           ") WHEN 'number' THEN 1 WHEN 'boolean' THEN 1 WHEN 'string' THEN 2 WHEN 'array' "
           "THEN 3 WHEN 'object' THEN 3 ELSE 0 END)" +
           d + ", (CASE jsonb_typeof(" + x + ") WHEN 'number' THEN (" + x +
           " #>> '{}')::numeric WHEN 'boolean' THEN (CASE WHEN " + x +
           " = 'true'::jsonb THEN 1 ELSE 0 END) END)" + d + ", (CASE jsonb_typeof(" + x +
           ") WHEN 'string' THEN " + x + " #>> '{}' END) COLLATE \"C\"" + d;
}

std::string IndexedExpression(const char* field) {
    return std::string("(data->'") + field + "')";
}

}  // namespace

std::vector<std::string> PostgresQuerySql::Schema() {
    const std::string signIn = IndexedExpression("signInMethod");
    const std::string medals = IndexedExpression("medalsTotal");
    const std::string deletedOn = IndexedExpression("deletedOn");
    const std::string author = IndexedExpression("author");
    const std::string updatedOn = IndexedExpression("updatedOn");
    return {
        "CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, id TEXT NOT NULL, "
        "data JSONB NOT NULL, PRIMARY KEY (collection, id))",
        "CREATE INDEX IF NOT EXISTS documents_by_sign_in_and_medals ON documents (collection, " +
            SortKeys(signIn, " ASC") + ", " + SortKeys(medals, " DESC") + ", id COLLATE \"C\")",
        "CREATE INDEX IF NOT EXISTS documents_by_deleted_on ON documents (collection, " +
            SortKeys(deletedOn, " ASC") + ", id COLLATE \"C\")",
        "CREATE INDEX IF NOT EXISTS documents_by_author ON documents (collection, ((" + author +
            " #>> '{}')))",
        "CREATE INDEX IF NOT EXISTS documents_by_author_and_update ON documents (collection, " +
            SortKeys(author, " ASC") + ", " + SortKeys(updatedOn, " DESC") + ")",
    };
}

PostgresQuerySql::PostgresQuerySql(const services::QueryRequest& request) {
    services::DocumentQuerySql::CheckRequest(request);
    parameters.emplace_back(request.collection);  // ?1
}

PostgresQuerySql PostgresQuerySql::Select(const services::QueryRequest& request) {
    PostgresQuerySql query(request);
    query.sql = "SELECT id, data::text FROM documents WHERE " + query.Where(request);
    query.sql += query.OrderAndLimit(request);
    return query;
}

PostgresQuerySql PostgresQuerySql::Count(const services::QueryRequest& request) {
    PostgresQuerySql query(request);
    query.sql = "SELECT count(*) FROM (SELECT 1 FROM documents WHERE " + query.Where(request);
    query.sql += query.OrderAndLimit(request) + ") AS found";
    return query;
}

std::string PostgresQuerySql::Parameter(SqlValue value) {
    parameters.push_back(std::move(value));
    return "?" + std::to_string(parameters.size());
}

std::string PostgresQuerySql::FieldOf(const std::string& name) {
    if (name.empty()) {
        StorageError::ThrowInvalid("A query names a field with an empty name.");
    }
    for (const char* indexed : INDEXED_FIELDS) {
        if (name == indexed) {
            return IndexedExpression(indexed);
        }
    }
    return "(data->(" + Parameter(name) + "::text))";
}

std::string PostgresQuerySql::Condition(const services::QueryRequest::Filter& filter) {
    services::DocumentQuerySql::CheckFilter(filter);
    const nlohmann::json& value = filter.value;
    const std::string x = FieldOf(filter.field);
    const char* op = services::DocumentQuerySql::ComparisonOf(filter.op);
    std::string matches;
    if (value.is_number()) {
        matches = "jsonb_typeof(" + x + ") = 'number' AND (" + x + " #>> '{}')::numeric" + op +
                  Parameter(value.dump()) + "::numeric";
    } else if (value.is_string()) {
        matches = "jsonb_typeof(" + x + ") = 'string' AND (" + x + " #>> '{}') COLLATE \"C\"" + op +
                  Parameter(value.get<std::string>());
    } else if (value.is_boolean()) {
        matches = "jsonb_typeof(" + x + ") = 'boolean' AND " + x + op + Parameter(value.dump()) +
                  "::jsonb";
    } else {
        matches = "jsonb_typeof(" + x + ") = 'null'";
    }
    if (filter.op != FilterOperator::NotEqualTo) {
        return "(" + matches + ")";
    }
    return "(" + x + " IS NOT NULL AND jsonb_typeof(" + x + ") <> 'null' AND NOT (" + matches +
           "))";
}

std::string PostgresQuerySql::Where(const services::QueryRequest& request) {
    std::string where = "collection = ?1";
    for (const auto& filter : request.filters) {
        where += " AND " + Condition(filter);
    }
    return where;
}

std::string PostgresQuerySql::OrderAndLimit(const services::QueryRequest& request) {
    std::string text = " ORDER BY ";
    for (const auto& order : request.orders) {
        text += SortKeys(FieldOf(order.field),
                         order.direction == SortDirection::Descending ? " DESC" : " ASC") +
                ", ";
    }
    text += "id COLLATE \"C\" ASC";
    if (request.limit) {
        text += " LIMIT " + Parameter(static_cast<std::int64_t>(*request.limit)) + "::bigint";
    }
    return text;
}

}  // namespace server
