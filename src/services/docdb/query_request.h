#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace services {

/// How a filter compares a document's field with its value.
enum class FilterOperator {
    EqualTo,               ///< ==
    NotEqualTo,            ///< != (the field must exist and not be null)
    LessThan,              ///< <  (only values of the same kind: numbers or strings or booleans)
    LessThanOrEqualTo,     ///< <=
    GreaterThan,           ///< >
    GreaterThanOrEqualTo,  ///< >=
};

/// The direction of one ordering.
enum class SortDirection { Ascending, Descending };

/// What a query asks of one collection, as plain data: the form the storage layer (and the
/// server's wire format) reads. Numbers compare with numbers (1 equals 1.0), strings with
/// strings, booleans with booleans; an inequality never matches a value of another kind.
struct QueryRequest {
    /// One condition on a top-level field.
    struct Filter {
        std::string field;     ///< the field's name, taken literally
        FilterOperator op;     ///< the comparison
        nlohmann::json value;  ///< a number, string, boolean, or null (== and != only)
    };
    /// One ordering on a top-level field; documents without it come first when ascending.
    struct Order {
        std::string field;        ///< the field's name, taken literally
        SortDirection direction;  ///< ascending or descending
    };

    std::string collection;       ///< the collection searched
    std::vector<Filter> filters;  ///< all must hold
    std::vector<Order> orders;    ///< in order of precedence; ties end by document id
    std::optional<int> limit;     ///< at most this many documents (positive); none: all
};

}  // namespace services
