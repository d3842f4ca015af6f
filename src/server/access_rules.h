#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/document_backend.h"
#include "services/docdb/query_request.h"

namespace server {

/// Who may read and write which document, checked on every request (inside the request's
/// transaction, against the stored state):
/// - `users`: a player reads and writes only their own record, never changing its `role`;
///   other records are read only through the leaderboard query.
/// - `levels`: anyone signed in reads; a level is created, overwritten and deleted only by its
///   `author`; others may raise `winnings` or `fails` by exactly one and nothing else.
/// - `trainingLevels`: anyone signed in reads; only administrators write.
/// - `deletedLevels`: anyone signed in reads; a marker is written only by the author of the
///   freed level.
/// - any other collection is closed to players.
/// Administrators (the `Admin` bit, 1, of their own record's `role`) may do everything.
/// A refusal throws ApiError::Forbidden naming the rule.
class AccessRules {
public:
    /// The collection of player records: "users".
    static constexpr const char* USERS = "users";
    /// The collection of published levels: "levels".
    static constexpr const char* LEVELS = "levels";
    /// The collection of training levels: "trainingLevels".
    static constexpr const char* TRAINING_LEVELS = "trainingLevels";
    /// The collection of freed level numbers: "deletedLevels".
    static constexpr const char* DELETED_LEVELS = "deletedLevels";
    /// The server's own record of who withdrew a level (document id = the level number),
    /// written when a level is deleted; closed to players.
    static constexpr const char* WITHDRAWN_LEVELS = "serverWithdrawnLevels";
    /// The `role` bit of administrators: 1.
    static constexpr std::int64_t ROLE_ADMIN = 1;

    /// The rules for player `userId` over `documents`.
    AccessRules(std::string userId, DocumentBackend& documents);

    /// Refuses reading document `id` of `collection`.
    void CheckRead(const std::string& collection, const std::string& id);
    /// Refuses running `request` (a query or a count).
    void CheckQuery(const services::QueryRequest& request);
    /// Refuses writing `data` whole as document `id` of `collection`.
    void CheckSet(const std::string& collection, const std::string& id, const nlohmann::json& data);
    /// Refuses setting `field` to `value`. For another player's level counter it returns the
    /// step to add instead (1): the stored count is raised, so two players finishing at once
    /// both count even though each sends the value it loaded plus one.
    std::optional<std::int64_t> CheckUpdate(const std::string& collection, const std::string& id,
                                            const std::string& field, const nlohmann::json& value);
    /// Refuses adding `by` to `field`.
    void CheckIncrement(const std::string& collection, const std::string& id,
                        const std::string& field, std::int64_t by);
    /// Refuses publishing `level` under a number the server picks.
    void CheckPublish(const nlohmann::json& level);
    /// Refuses removing document `id` of `collection`.
    void CheckDelete(const std::string& collection, const std::string& id);

    /// Refuses (400) a value of `field` in `collection` that is not of the one type the rules
    /// read it as: `role` of `users` and `winnings`, `fails` of `levels` are whole numbers
    /// (JSON integers, 0 to 2^31 - 1; not 1.0 or "1"), `author` of `levels` and
    /// `deletedLevels` a string. Holds for administrators too.
    static void CheckFieldType(const std::string& collection, const std::string& field,
                               const nlohmann::json& value);
    /// CheckFieldType for every top-level field of the document `data`.
    static void CheckTypes(const std::string& collection, const nlohmann::json& data);

    /// One query shape players may ask, each served by an index of both stores: the
    /// collection, the filters' fields and comparisons (values are free, but for the
    /// leaderboard's "anonymous"), the orderings, and the most documents (0: any limit or none).
    struct QueryShape {
        const char* collection;
        std::vector<std::pair<std::string, services::FilterOperator>> filters;
        std::vector<services::QueryRequest::Order> orders;
        int mostDocuments;
    };
    /// Every query shape players may ask; others are refused (400) naming these. An
    /// administrator's query may take any shape.
    static const std::vector<QueryShape>& PlayerQueryShapes();

    /// True when the player is an administrator.
    bool IsAdmin();

private:
    void CheckOwnRecord(const std::string& id, const char* doing);
    void CheckOwnLevel(const std::string& id, const char* doing);
    void CheckTrainingWrite();
    void CheckRole(const std::string& id, const nlohmann::json& role);
    void CheckLevelAuthor(const nlohmann::json& level);
    void CheckOpen(const std::string& collection);
    std::string AuthorOf(const std::string& collection, const std::string& id);

    std::string userId;
    DocumentBackend& documents;
    std::optional<bool> admin;  // read once, when first needed
};

}  // namespace server
