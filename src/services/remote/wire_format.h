#pragma once

#include <nlohmann/json.hpp>

#include "services/auth/auth_user.h"
#include "services/docdb/query_request.h"

namespace services {

/// The JSON shapes the game's remote clients and the server exchange (see docs/server-api.md):
/// a query as {"collection", "filters": [{"field", "op", "value"}], "orders": [{"field",
/// "direction"}], "limit"} with the operators "==", "!=", "<", "<=", ">", ">=" and the
/// directions "asc", "desc"; an account as {"userId", "email", "displayName", "isAnonymous",
/// "providerId"}. Engine-free: the server compiles it too.
class WireFormat {
public:
    /// `request` as JSON.
    static nlohmann::json FromQuery(const QueryRequest& request);
    /// The query `json` holds; throws std::invalid_argument saying what is malformed.
    static QueryRequest ToQuery(const nlohmann::json& json);
    /// `user` as JSON.
    static nlohmann::json FromUser(const AuthUser& user);
    /// The account `json` holds (missing fields stay empty).
    static AuthUser ToUser(const nlohmann::json& json);
};

}  // namespace services
