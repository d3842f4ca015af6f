#include "server/postgres_query_sql.h"

#include <algorithm>
#include <iterator>
#include <optional>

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

// The three sort keys of a JSONB value: its kind (0 missing or null, 1 number or boolean,
// 2 string, 3 other), its number and its string.
struct SortKeyList {
    std::string kind;
    std::string number;
    std::string text;
};

SortKeyList SortKeyListOf(const std::string& x) {
    return {
        "(CASE jsonb_typeof(" + x +
            ") WHEN 'number' THEN 1 WHEN 'boolean' THEN 1 WHEN 'string' THEN 2 WHEN 'array' "
            "THEN 3 WHEN 'object' THEN 3 ELSE 0 END)",
        "(CASE jsonb_typeof(" + x + ") WHEN 'number' THEN (" + x +
            " #>> '{}')::numeric WHEN 'boolean' THEN (CASE WHEN " + x +
            " = 'true'::jsonb THEN 1 ELSE 0 END) END)",
        "(CASE jsonb_typeof(" + x + ") WHEN 'string' THEN " + x + " #>> '{}' END) COLLATE \"C\""};
}

std::string SortKeys(const std::string& x, const char* direction) {
    const SortKeyList keys = SortKeyListOf(x);
    const std::string d = direction;
    return keys.kind + d + ", " + keys.number + d + ", " + keys.text + d;
}

// The indexed fields that lead an index (after the collection).
constexpr const char* LEADING_FIELDS[] = {"signInMethod", "deletedOn", "author"};

// The filter a limited query can ask as runs of an index: `field != text` on a field that
// leads an index and is also the first ordering (the leaderboard: everyone but anonymous
// players, by sign-in method). What the field holds other than that text lies in one of four
// runs of the index: numbers and booleans, strings below the text, strings above it, lists
// and objects; missing fields and nulls are in none. Returns the filter's position, or none.
std::optional<std::size_t> RangeSplitOf(const services::QueryRequest& request) {
    if (!request.limit || request.orders.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < request.filters.size(); ++i) {
        const services::QueryRequest::Filter& filter = request.filters[i];
        const bool leads = std::find(std::begin(LEADING_FIELDS), std::end(LEADING_FIELDS),
                                     filter.field) != std::end(LEADING_FIELDS);
        if (filter.op == FilterOperator::NotEqualTo && leads && filter.value.is_string() &&
            filter.field == request.orders.front().field) {
            return i;
        }
    }
    return std::nullopt;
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
        // The document's text as the embedded store writes it, answered by a read as it is;
        // a change of one field clears it (NULL: the text is made again from `data`).
        "ALTER TABLE documents ADD COLUMN IF NOT EXISTS body TEXT",
        "CREATE INDEX IF NOT EXISTS documents_by_sign_in_and_medals ON documents (collection, " +
            SortKeys(signIn, " ASC") + ", " + SortKeys(medals, " DESC") + ", id COLLATE \"C\")",
        "CREATE INDEX IF NOT EXISTS documents_by_medals ON documents (collection, " +
            SortKeys(medals, " DESC") + ", id COLLATE \"C\")",
        "CREATE INDEX IF NOT EXISTS documents_by_deleted_on ON documents (collection, " +
            SortKeys(deletedOn, " ASC") + ", id COLLATE \"C\")",
        // A level list's filter compares the author's text in the "C" collation: the index
        // holds it so (an older one without the collation served no query).
        "DROP INDEX IF EXISTS documents_by_author",
        "CREATE INDEX IF NOT EXISTS documents_by_author_text ON documents (collection, ((" +
            author + " #>> '{}') COLLATE \"C\"))",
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
    query.sql = "SELECT id, data::text FROM " + query.Source(request);
    return query;
}

PostgresQuerySql PostgresQuerySql::Count(const services::QueryRequest& request) {
    PostgresQuerySql query(request);
    query.sql = "SELECT count(*) FROM (SELECT 1 FROM " + query.Source(request) + ") AS found";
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

std::string PostgresQuerySql::Where(const services::QueryRequest& request,
                                    std::optional<std::size_t> skipped) {
    std::string where = "collection = ?1";
    for (std::size_t i = 0; i < request.filters.size(); ++i) {
        if (i != skipped) {
            where += " AND " + Condition(request.filters[i]);
        }
    }
    return where;
}

std::string PostgresQuerySql::Order(const services::QueryRequest& request) {
    std::string text = " ORDER BY ";
    for (const auto& order : request.orders) {
        text += SortKeys(FieldOf(order.field),
                         order.direction == SortDirection::Descending ? " DESC" : " ASC") +
                ", ";
    }
    return text + "id COLLATE \"C\" ASC";
}

std::string PostgresQuerySql::Limit(const services::QueryRequest& request) {
    if (!request.limit) {
        return "";
    }
    return " LIMIT " + Parameter(static_cast<std::int64_t>(*request.limit)) + "::bigint";
}

std::string PostgresQuerySql::Source(const services::QueryRequest& request) {
    const std::optional<std::size_t> split = RangeSplitOf(request);
    if (!split) {
        const std::string where = Where(request, std::nullopt);
        const std::string order = Order(request);
        return "documents WHERE " + where + order + Limit(request);
    }
    const services::QueryRequest::Filter& filter = request.filters[*split];
    services::DocumentQuerySql::CheckFilter(filter);
    const SortKeyList keys = SortKeyListOf(FieldOf(filter.field));
    const std::string value = Parameter(filter.value.get<std::string>());
    const std::string where = Where(request, split);
    const std::string order = Order(request);
    const std::string limit = Limit(request);
    // Each run is read in index order up to the limit; their union holds the answer.
    const std::string runs[] = {
        keys.kind + " = 1",
        keys.kind + " = 2 AND " + keys.number + " IS NULL AND " + keys.text + " < " + value,
        keys.kind + " = 2 AND " + keys.number + " IS NULL AND " + keys.text + " > " + value,
        keys.kind + " = 3",
    };
    std::string allRuns;
    for (const std::string& run : runs) {
        allRuns += allRuns.empty() ? "" : " UNION ALL ";
        allRuns +=
            "(SELECT id, data FROM documents WHERE " + where + " AND " + run + order + limit + ")";
    }
    return "(" + allRuns + ") AS runs" + order + limit;
}

}  // namespace server
