#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "services/common/service_result.h"
#include "services/docdb/query_request.h"

namespace services {

class DocumentStore;
class QuerySnapshot;

/// A query over one collection, built step by step; each step returns a new query and leaves
/// this one as it was. Filters all hold together; orderings apply in the order given (ties end
/// by document id); the limit caps the result. Field names are taken literally.
class Query {
public:
    /// All documents of `collection` in `store`.
    Query(DocumentStore& store, std::string collection);

    /// Documents whose `field` equals `value` (a number, string, boolean or null).
    Query WhereEqualTo(const std::string& field, nlohmann::json value) const;
    /// Documents that have `field`, not null, with a value other than `value`.
    Query WhereNotEqualTo(const std::string& field, nlohmann::json value) const;
    /// Documents whose `field` is below `value` (of the same kind: number or string).
    Query WhereLessThan(const std::string& field, nlohmann::json value) const;
    /// Documents whose `field` is at most `value`.
    Query WhereLessThanOrEqualTo(const std::string& field, nlohmann::json value) const;
    /// Documents whose `field` is above `value`.
    Query WhereGreaterThan(const std::string& field, nlohmann::json value) const;
    /// Documents whose `field` is at least `value`.
    Query WhereGreaterThanOrEqualTo(const std::string& field, nlohmann::json value) const;
    /// Documents whose `field` compares with `value` by `op`.
    Query Where(const std::string& field, FilterOperator op, nlohmann::json value) const;
    /// Orders by `field` in `direction` after the orderings given before.
    Query OrderBy(const std::string& field,
                  SortDirection direction = SortDirection::Ascending) const;
    /// Orders by `field`, largest first.
    Query OrderByDescending(const std::string& field) const;
    /// At most `count` documents (a positive number).
    Query Limit(int count) const;

    /// Runs the query; the snapshot holds the documents in order.
    void Get(CompletionOf<QuerySnapshot> onDone = {}) const;
    /// Counts the documents the query finds (up to its limit) without reading them.
    void Count(CompletionOf<std::int64_t> onDone = {}) const;

    /// What the query asks, as plain data.
    const QueryRequest& Request() const { return request; }
    /// The store it runs on.
    DocumentStore& Store() const { return *store; }

protected:
    DocumentStore* store;
    QueryRequest request;
};

}  // namespace services
