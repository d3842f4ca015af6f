/*
 * Builds the SQL text of a query together with the list of values its numbered parameters stand
 * for. Select and Count check the request, store the collection as ?1 and wrap what Source
 * returns, which joins conditions, ordering and limit. A helper that needs a value calls
 * Parameter, which appends it to the shared list and returns its number, so the text is valid only
 * with the list of the same object. Source has two shapes: one plain SELECT body, or, when
 * RangeSplitOf finds a suitable filter, a union of two limited ranges.
 */
#include "services/docdb/document_query_sql.h"

#include <optional>

#include "services/common/storage_error.h"

namespace services {

namespace {

// Fields read through fixed expressions; the indexes below are made of the same text.
struct IndexedField {
    const char* name;
    const char* value;
    const char* type;
    bool leadsIndex;  // the first field of an index after the collection
};

// SQLite uses an index on an expression only when the query contains the same expression, so text
// changed here but not in INDEX_SCHEMA still finds the right documents but loses the index.
constexpr IndexedField INDEXED_FIELDS[] = {
    {"signInMethod", "json_extract(data, '$.signInMethod')", "json_type(data, '$.signInMethod')",
     true},
    {"medalsTotal", "json_extract(data, '$.medalsTotal')", "json_type(data, '$.medalsTotal')",
     false},
    {"deletedOn", "json_extract(data, '$.deletedOn')", "json_type(data, '$.deletedOn')", true},
    {"author", "json_extract(data, '$.author')", "json_type(data, '$.author')", true},
    {"updatedOn", "json_extract(data, '$.updatedOn')", "json_type(data, '$.updatedOn')", false},
};

const IndexedField* IndexedFieldOf(const std::string& name) {
    for (const auto& indexed : INDEXED_FIELDS) {
        if (name == indexed.name) {
            return &indexed;
        }
    }
    return nullptr;
}

// IF NOT EXISTS goes by the index name alone: a database that already has an index of that name
// keeps its old definition, so changed columns need a new name or a DROP first.
constexpr const char* INDEX_SCHEMA =
    "CREATE INDEX IF NOT EXISTS documents_by_sign_in_and_medals ON documents (collection, "
    "json_extract(data, '$.signInMethod'), json_extract(data, '$.medalsTotal') DESC);"
    "CREATE INDEX IF NOT EXISTS documents_by_medals ON documents (collection, "
    "json_extract(data, '$.medalsTotal') DESC);"
    "CREATE INDEX IF NOT EXISTS documents_by_deleted_on ON documents (collection, "
    "json_extract(data, '$.deletedOn'));"
    "CREATE INDEX IF NOT EXISTS documents_by_author_and_update ON documents (collection, "
    "json_extract(data, '$.author'), json_extract(data, '$.updatedOn') DESC);";

// The filter a limited query can ask as the two index ranges either side of its value:
// `field != text` on a field that leads an index and is also the first ordering (the
// leaderboard: everyone but anonymous players, by sign-in method). Whatever the field holds
// other than that text reads as less or greater than it: numbers and booleans sort before all
// text, and a list or an object reads as its JSON text, which begins with '[' or '{' and so
// never equals a text that does not. Missing fields and nulls are on neither side. Returns the
// filter's position, or none.
std::optional<std::size_t> RangeSplitOf(const QueryRequest& request) {
    if (!request.limit || request.orders.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < request.filters.size(); ++i) {
        const QueryRequest::Filter& filter = request.filters[i];
        const IndexedField* indexed = IndexedFieldOf(filter.field);
        // `signInMethod != "anonymous"` qualifies when signInMethod is the first ordering, but not
        // when medalsTotal is. The first match wins; a second != on the same field stays an
        // ordinary condition.
        if (filter.op != FilterOperator::NotEqualTo || indexed == nullptr || !indexed->leadsIndex ||
            filter.field != request.orders.front().field || !filter.value.is_string()) {
            continue;
        }
        const std::string& text = filter.value.get_ref<const std::string&>();
        if (text.empty() || (text.front() != '[' && text.front() != '{')) {
            return i;
        }
    }
    return std::nullopt;
}

// The JSON types (as json_type names them) a filter value of this kind matches.
const char* KindOf(const nlohmann::json& value) {
    if (value.is_number()) {
        // Both number types are listed so that a filter value of 5 also matches a stored 5.0.
        return "IN ('integer', 'real')";
    }
    if (value.is_string()) {
        return "= 'text'";
    }
    if (value.is_boolean()) {
        return "IN ('true', 'false')";
    }
    // Lists and objects would land here too, so CheckFilter has to refuse them before this is
    // called.
    return "= 'null'";
}

}  // namespace

const char* DocumentQuerySql::ComparisonOf(FilterOperator op) {
    switch (op) {
        case FilterOperator::LessThan:
            return " < ";
        case FilterOperator::LessThanOrEqualTo:
            return " <= ";
        case FilterOperator::GreaterThan:
            return " > ";
        case FilterOperator::GreaterThanOrEqualTo:
            return " >= ";
        default:
            return " = ";
    }
}

void DocumentQuerySql::CheckRequest(const QueryRequest& request) {
    if (request.collection.empty()) {
        StorageError::ThrowInvalid("A query needs a collection name.");
    }
    // SQLite reads a negative LIMIT as no limit at all, so -1 would return everything instead of
    // failing.
    if (request.limit && *request.limit <= 0) {
        StorageError::ThrowInvalid("A query's limit must be positive; it was " +
                                   std::to_string(*request.limit) + ".");
    }
}

void DocumentQuerySql::CheckFilter(const QueryRequest::Filter& filter) {
    const nlohmann::json& value = filter.value;
    if (!(value.is_number() || value.is_string() || value.is_boolean() || value.is_null())) {
        StorageError::ThrowInvalid(
            "The filter on \"" + filter.field +
            "\" compares with a list or an object; use a number, a string, a boolean or "
            "null.");
    }
    const bool equality =
        filter.op == FilterOperator::EqualTo || filter.op == FilterOperator::NotEqualTo;
    // Condition leaves out the comparison for null, so `< null` would otherwise quietly mean `==
    // null`.
    if (value.is_null() && !equality) {
        StorageError::ThrowInvalid("The filter on \"" + filter.field +
                                   "\" orders against null; only == and != can.");
    }
}

DocumentQuerySql::DocumentQuerySql(const QueryRequest& request) {
    CheckRequest(request);
    parameters.push_back(request.collection);  // ?1
}

DocumentQuerySql DocumentQuerySql::Select(const QueryRequest& request) {
    DocumentQuerySql query(request);
    query.sql = "SELECT id, data FROM " + query.Source(request);
    return query;
}

DocumentQuerySql DocumentQuerySql::Count(const QueryRequest& request) {
    DocumentQuerySql query(request);
    // The limit stays inside the inner SELECT, where it caps the rows counted: 50 matches with a
    // limit of 10 give 10. Beside count(*) it would only cap the single result row.
    query.sql = "SELECT count(*) FROM (SELECT 1 FROM " + query.Source(request) + ")";
    return query;
}

const char* DocumentQuerySql::IndexSchema() {
    return INDEX_SCHEMA;
}

std::string DocumentQuerySql::Parameter(nlohmann::json value) {
    parameters.push_back(std::move(value));
    // The number is the list's size after the append: with only the collection stored, the next
    // value becomes ?2.
    return "?" + std::to_string(parameters.size());
}

DocumentQuerySql::Field DocumentQuerySql::FieldOf(const std::string& name) {
    if (name.empty()) {
        StorageError::ThrowInvalid("A query names a field with an empty name.");
    }
    if (const IndexedField* indexed = IndexedFieldOf(name)) {
        return {indexed->value, indexed->type};
    }
    // The name is compared as a whole key, so "a.b" means a top-level field of that name, not a
    // path. A missing key makes both subqueries NULL. Each call adds the name again, even for a
    // field already used.
    const std::string key = Parameter(name);
    return {"(SELECT value FROM json_each(data) WHERE key = " + key + ")",
            "(SELECT type FROM json_each(data) WHERE key = " + key + ")"};
}

std::string DocumentQuerySql::Condition(const QueryRequest::Filter& filter) {
    CheckFilter(filter);
    const nlohmann::json& value = filter.value;
    const Field field = FieldOf(filter.field);
    // The type test keeps kinds apart, because SQLite reads JSON true as 1 and it would otherwise
    // equal the number 1. As the first filter, `level > 5` stores "level" as ?2 and 5 as ?3, and
    // requires a numeric type and a value above ?3.
    std::string matches = field.type + " " + KindOf(value);
    if (!value.is_null()) {
        matches += " AND " + field.value + ComparisonOf(filter.op) + Parameter(value);
    }
    if (filter.op != FilterOperator::NotEqualTo) {
        return "(" + matches + ")";
    }
    // A missing or null field never satisfies !=, while a value of another kind does: 7 passes `!=
    // "a"` because its type test fails inside the NOT.
    return "(" + field.type + " IS NOT NULL AND " + field.type + " != 'null' AND NOT (" + matches +
           "))";
}

std::string DocumentQuerySql::Where(const QueryRequest& request,
                                    std::optional<std::size_t> skipped) {
    // ?1 is written out here, so the constructor must store the collection before any other
    // parameter.
    std::string where = "collection = ?1";
    for (std::size_t i = 0; i < request.filters.size(); ++i) {
        // An empty `skipped` is unequal to every index, so then no filter is left out.
        if (i != skipped) {
            where += " AND " + Condition(request.filters[i]);
        }
    }
    return where;
}

std::string DocumentQuerySql::Order(const QueryRequest& request) {
    std::string text = " ORDER BY ";
    for (const auto& order : request.orders) {
        text += FieldOf(order.field).value;
        text += order.direction == SortDirection::Descending ? " DESC, " : " ASC, ";
    }
    // The id breaks ties, so equal field values still have one fixed order and a limit cuts at the
    // same place each time. Ordering does not filter: documents without the field sort as NULL,
    // first when ascending and last when descending.
    return text + "id ASC";
}

std::string DocumentQuerySql::Limit(const QueryRequest& request) {
    return request.limit ? " LIMIT " + Parameter(*request.limit) : "";
}

std::string DocumentQuerySql::Source(const QueryRequest& request) {
    const std::optional<std::size_t> split = RangeSplitOf(request);
    if (!split) {
        const std::string where = Where(request, std::nullopt);
        const std::string order = Order(request);
        return "documents WHERE " + where + order + Limit(request);
    }
    const QueryRequest::Filter& filter = request.filters[*split];
    CheckFilter(filter);
    // The split filter bypasses Condition, so its field and value are prepared here. The numbered
    // parameters are stored once, although their text is repeated in both sides and the outer
    // ordering.
    const std::string field = FieldOf(filter.field).value;
    const std::string value = Parameter(filter.value);
    const std::string where = Where(request, split);
    const std::string order = Order(request);
    const std::string limit = Limit(request);
    // Each side is read in index order up to the limit; their union holds the answer.
    std::string sides;
    for (const char* side : {" < ", " > "}) {
        sides += sides.empty() ? "" : " UNION ALL ";
        // The extra SELECT * is needed because SQLite does not accept ORDER BY or LIMIT directly
        // on one part of a UNION ALL.
        sides += "SELECT * FROM (SELECT id, data FROM documents WHERE " + where + " AND " + field +
                 side + value + order + limit + ")";
    }
    // With a limit of 10 the sides give up to 20 rows; sorting and limiting again keeps the first
    // 10 overall.
    return "(" + sides + ")" + order + limit;
}

}  // namespace services
