/*
 * Converts queries and accounts to JSON and back, so that client and server agree on one format.
 * The two readers differ in strictness: a query is checked field by field and the first problem
 * throws std::invalid_argument, while an account is read leniently and bad fields turn into empty
 * ones. The helpers above the class methods carry that difference: TextOf, ListOf and OperatorOf
 * throw, StringOr does not.
 */
#include "services/remote/wire_format.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace services {

namespace {

// Both directions search this one table, so an operator added here can be written and read at
// once; the message in OperatorOf lists the names separately and has to follow.
constexpr std::pair<FilterOperator, const char*> OPERATORS[] = {
    {FilterOperator::EqualTo, "=="},    {FilterOperator::NotEqualTo, "!="},
    {FilterOperator::LessThan, "<"},    {FilterOperator::LessThanOrEqualTo, "<="},
    {FilterOperator::GreaterThan, ">"}, {FilterOperator::GreaterThanOrEqualTo, ">="},
};

const char* OperatorName(FilterOperator op) {
    for (const auto& [value, name] : OPERATORS) {
        if (value == op) {
            return name;
        }
    }
    // Reached only by an enum value that has no row in the table.
    return "==";
}

FilterOperator OperatorOf(const std::string& name) {
    for (const auto& [value, text] : OPERATORS) {
        if (name == text) {
            return value;
        }
    }
    throw std::invalid_argument("The filter operator \"" + name +
                                "\" is unknown; use ==, !=, <, <=, > or >=.");
}

// `what` opens the error text: a query without its collection gives: A query needs "collection" as
// a string.
std::string TextOf(const nlohmann::json& object, const char* key, const char* what) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        throw std::invalid_argument(std::string(what) + " needs \"" + key + "\" as a string.");
    }
    return found->get<std::string>();
}

const nlohmann::json& ListOf(const nlohmann::json& object, const char* key) {
    // Static because the function returns a reference, which has to outlive the call. A missing or
    // null list thus reads as one without entries.
    static const nlohmann::json EMPTY = nlohmann::json::array();
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return EMPTY;
    }
    if (!found->is_array()) {
        throw std::invalid_argument(std::string("A query's \"") + key + "\" must be a list.");
    }
    return *found;
}

// Calling find on JSON that is not an object gives end(), so a null or a list yields "" here
// instead of an exception.
std::string StringOr(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

nlohmann::json WireFormat::FromQuery(const QueryRequest& request) {
    nlohmann::json filters = nlohmann::json::array();
    for (const auto& filter : request.filters) {
        filters.push_back(
            {{"field", filter.field}, {"op", OperatorName(filter.op)}, {"value", filter.value}});
    }
    nlohmann::json orders = nlohmann::json::array();
    for (const auto& order : request.orders) {
        orders.push_back(
            {{"field", order.field},
             {"direction", order.direction == SortDirection::Descending ? "desc" : "asc"}});
    }
    nlohmann::json json{
        {"collection", request.collection}, {"filters", filters}, {"orders", orders}};
    // An unset limit is left out rather than written as null; ToQuery accepts both as "no limit".
    if (request.limit) {
        json["limit"] = *request.limit;
    }
    return json;
}

QueryRequest WireFormat::ToQuery(const nlohmann::json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("A query must be a JSON object.");
    }
    QueryRequest request;
    request.collection = TextOf(json, "collection", "A query");
    for (const auto& filter : ListOf(json, "filters")) {
        // Only the presence of "value" is checked: it may be JSON of any type, null included, and
        // is passed on unchanged.
        if (!filter.is_object() || !filter.contains("value")) {
            throw std::invalid_argument("Each filter needs \"field\", \"op\" and \"value\".");
        }
        request.filters.push_back({TextOf(filter, "field", "A filter"),
                                   OperatorOf(TextOf(filter, "op", "A filter")), filter["value"]});
    }
    for (const auto& order : ListOf(json, "orders")) {
        if (!order.is_object()) {
            throw std::invalid_argument("Each ordering needs \"field\" and \"direction\".");
        }
        // The direction is validated before the entry is built, so the choice below can treat
        // whatever is not "desc" as "asc".
        const std::string direction = TextOf(order, "direction", "An ordering");
        if (direction != "asc" && direction != "desc") {
            throw std::invalid_argument("An ordering's direction is \"asc\" or \"desc\".");
        }
        request.orders.push_back(
            {TextOf(order, "field", "An ordering"),
             direction == "desc" ? SortDirection::Descending : SortDirection::Ascending});
    }
    const auto limit = json.find("limit");
    if (limit != json.end() && !limit->is_null()) {
        // The value is read as 64 bits first, so that 3000000000 is refused instead of being cut
        // down to some other int by the conversion below.
        if (!limit->is_number_integer() || limit->get<std::int64_t>() > INT32_MAX) {
            throw std::invalid_argument("A query's \"limit\" must be a whole number.");
        }
        request.limit = limit->get<int>();
    }
    return request;
}

nlohmann::json WireFormat::FromUser(const AuthUser& user) {
    return {{"userId", user.userId},
            {"email", user.email},
            {"displayName", user.displayName},
            {"isAnonymous", user.isAnonymous},
            {"providerId", user.providerId}};
}

AuthUser WireFormat::ToUser(const nlohmann::json& json) {
    AuthUser user;
    user.userId = StringOr(json, "userId");
    user.email = StringOr(json, "email");
    user.displayName = StringOr(json, "displayName");
    user.providerId = StringOr(json, "providerId");
    const auto anonymous = json.find("isAnonymous");
    // The type test has to come before get<bool>(), which throws on a string or a number; such a
    // value counts as false.
    user.isAnonymous = anonymous != json.end() && anonymous->is_boolean() && anonymous->get<bool>();
    return user;
}

}  // namespace services
