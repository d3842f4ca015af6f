/*
 * Builds queries by copying: each step copies the query, changes the copy's request and returns
 * it, so a partly built query can be reused for several variants. Nothing touches the store until
 * Get or Count hands the finished query over.
 */
#include "services/docdb/query.h"

#include "services/docdb/document_store.h"

namespace services {

Query::Query(DocumentStore& store, std::string collection) : store(&store) {
    request.collection = std::move(collection);
}

Query Query::WhereEqualTo(const std::string& field, nlohmann::json value) const {
    return Where(field, FilterOperator::EqualTo, std::move(value));
}

Query Query::WhereNotEqualTo(const std::string& field, nlohmann::json value) const {
    return Where(field, FilterOperator::NotEqualTo, std::move(value));
}

Query Query::WhereLessThan(const std::string& field, nlohmann::json value) const {
    return Where(field, FilterOperator::LessThan, std::move(value));
}

Query Query::WhereLessThanOrEqualTo(const std::string& field, nlohmann::json value) const {
    return Where(field, FilterOperator::LessThanOrEqualTo, std::move(value));
}

Query Query::WhereGreaterThan(const std::string& field, nlohmann::json value) const {
    return Where(field, FilterOperator::GreaterThan, std::move(value));
}

Query Query::WhereGreaterThanOrEqualTo(const std::string& field, nlohmann::json value) const {
    return Where(field, FilterOperator::GreaterThanOrEqualTo, std::move(value));
}

// Filters add up: the named comparisons all end here, and each call appends one more condition.
Query Query::Where(const std::string& field, FilterOperator op, nlohmann::json value) const {
    Query next = *this;
    next.request.filters.push_back({field, op, std::move(value)});
    return next;
}

Query Query::OrderBy(const std::string& field, SortDirection direction) const {
    Query next = *this;
    // Appended, so earlier orderings take precedence and this one only breaks their ties.
    next.request.orders.push_back({field, direction});
    return next;
}

Query Query::OrderByDescending(const std::string& field) const {
    return OrderBy(field, SortDirection::Descending);
}

Query Query::Limit(int count) const {
    Query next = *this;
    // Unlike filters and orderings, a later limit replaces the earlier one: Limit(10) then
    // Limit(5) gives 5.
    next.request.limit = count;
    return next;
}

void Query::Get(CompletionOf<QuerySnapshot> onDone) const {
    // The query may be a temporary at the end of a chain, so a store that runs it later has to
    // copy it.
    store->RunQuery(*this, std::move(onDone));
}

void Query::Count(CompletionOf<std::int64_t> onDone) const {
    store->RunCount(*this, std::move(onDone));
}

}  // namespace services
