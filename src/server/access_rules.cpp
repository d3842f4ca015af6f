/*
 * Decides for one player whether a read, query or write may go ahead, and throws an ApiError when
 * it may not. A check on a stored document first asks CheckOpen whether the collection is open,
 * then applies that collection's rules, comparing the player's id with the document id or with an
 * author found through the DocumentBackend. IsAdmin reads the player's own record on first need
 * and keeps the answer in `admin` for the life of the object. The checks judge the state stored at
 * that moment, so they have to run before the write they guard. The type checks are static and
 * know no player.
 */
#include "server/access_rules.h"

#include "server/api_error.h"

namespace server {

namespace {

constexpr const char* ROLE = "role";
constexpr const char* AUTHOR = "author";
constexpr int LEADERBOARD_LIMIT = 100;

// The two fields of a level that a player other than its author may raise; CheckUpdate and
// CheckIncrement both ask here.
bool IsCounter(const std::string& field) {
    return field == "winnings" || field == "fails";
}

// True for a JSON whole number (not 1.0, not "1") from 0 to 2^31 - 1, the one form of the
// fields the rules read as numbers.
bool IsWholeNumber(const nlohmann::json& value) {
    // Unsigned values are compared as uint64 first: read as int64, a number above 2^63 - 1 would
    // wrap to a negative one.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= INT32_MAX;
    }
    // Reached by signed integers: a parsed -1 fails here, while the json(0) that CheckSet builds
    // from a C++ int passes.
    return value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
           value.get<std::int64_t>() <= INT32_MAX;
}

// The one JSON type each field the rules look at has, by collection: "" for a field they do
// not look at.
const char* TypeOf(const std::string& collection, const std::string& field) {
    if (collection == AccessRules::USERS) {
        return field == ROLE ? "a whole number" : "";
    }
    if (collection == AccessRules::LEVELS) {
        if (field == AUTHOR) {
            return "a string";
        }
        return IsCounter(field) ? "a whole number" : "";
    }
    if (collection == AccessRules::DELETED_LEVELS || collection == AccessRules::WITHDRAWN_LEVELS) {
        return field == AUTHOR ? "a string" : "";
    }
    // A collection without rules on field types leaves CheckFieldType nothing to refuse.
    return "";
}

// The role of a stored record; anything but a whole number grants nothing (the game reads it
// the same way).
std::int64_t RoleOf(const std::optional<nlohmann::json>& record) {
    // No record counts as role 0, so a player not yet stored is no administrator.
    if (!record) {
        return 0;
    }
    const auto role = record->find(ROLE);
    // The type is tested before get, which would throw on a string and cut 1.5 down to 1.
    return role != record->end() && IsWholeNumber(*role) ? role->get<std::int64_t>() : 0;
}

// A missing field, a field of another type and data that is no object all give "", since find
// returns end() for a non-object; nothing is thrown.
std::string TextField(const nlohmann::json& data, const char* field) {
    const auto found = data.find(field);
    return found != data.end() && found->is_string() ? found->get<std::string>() : "";
}

using services::FilterOperator;
using services::SortDirection;

// The leaderboard: players other than anonymous ones, ranked by medals, at most 100.
// (Its orderings are checked as a query shape.)
bool IsLeaderboard(const services::QueryRequest& request) {
    // The filter count is tested before front() below, which is undefined on an empty vector. A
    // request without a limit is refused like one above 100.
    if (!request.limit || *request.limit > LEADERBOARD_LIMIT || request.filters.size() != 1) {
        return false;
    }
    const auto& filter = request.filters.front();
    return filter.field == "signInMethod" && filter.op == FilterOperator::NotEqualTo &&
           filter.value == "anonymous";
}

// Compares filters and orderings position by position and ignores the filter values. Ordering by
// signInMethod and then medalsTotal fits the first `users` shape; the same two swapped fit none. A
// shape whose mostDocuments is 0 takes any limit or none, one with 100 demands a limit of at most
// 100.
bool Fits(const services::QueryRequest& request, const AccessRules::QueryShape& shape) {
    if (request.collection != shape.collection || request.filters.size() != shape.filters.size() ||
        request.orders.size() != shape.orders.size() ||
        (shape.mostDocuments > 0 && (!request.limit || *request.limit > shape.mostDocuments))) {
        return false;
    }
    for (std::size_t i = 0; i < shape.filters.size(); ++i) {
        if (request.filters[i].field != shape.filters[i].first ||
            request.filters[i].op != shape.filters[i].second) {
            return false;
        }
    }
    for (std::size_t i = 0; i < shape.orders.size(); ++i) {
        if (request.orders[i].field != shape.orders[i].field ||
            request.orders[i].direction != shape.orders[i].direction) {
            return false;
        }
    }
    return true;
}

const char* OperatorText(FilterOperator op) {
    switch (op) {
        case FilterOperator::EqualTo:
            return "==";
        case FilterOperator::NotEqualTo:
            return "!=";
        case FilterOperator::LessThan:
            return "<";
        case FilterOperator::LessThanOrEqualTo:
            return "<=";
        case FilterOperator::GreaterThan:
            return ">";
        case FilterOperator::GreaterThanOrEqualTo:
            return ">=";
    }
    return "?";
}

// The shapes of `collection` players may ask, for a refusal: "everything; author == ...,
// by updatedOn desc".
std::string ShapesOf(const std::string& collection) {
    // For `deletedLevels` the result is "no filter and no order; ordered by deletedOn asc".
    std::string text;
    for (const AccessRules::QueryShape& shape : AccessRules::PlayerQueryShapes()) {
        if (collection != shape.collection) {
            continue;
        }
        std::string one;
        for (const auto& [field, op] : shape.filters) {
            one += (one.empty() ? "" : " and ") + field + " " + OperatorText(op) + " ...";
        }
        std::string by;
        for (const auto& order : shape.orders) {
            by += (by.empty() ? "" : ", ") + order.field +
                  (order.direction == SortDirection::Descending ? " desc" : " asc");
        }
        // Has to come before the orderings are appended: a shape with orderings alone leaves `one`
        // empty here, and the next line then begins it with "ordered by" and no comma.
        one = one.empty() && by.empty() ? "no filter and no order" : one;
        one += by.empty() ? "" : (one.empty() ? "ordered by " : ", ordered by ") + by;
        one += shape.mostDocuments > 0 ? ", limit 1 to " + std::to_string(shape.mostDocuments) : "";
        text += (text.empty() ? "" : "; ") + one;
    }
    return text;
}

}  // namespace

AccessRules::AccessRules(std::string userId, DocumentBackend& documents)
    : userId(std::move(userId)), documents(documents) {}

// Tests one bit, not the whole value: role 3 (binary 11) is an administrator, role 2 (binary 10)
// is not. A role changed after the first call is not noticed by this object.
bool AccessRules::IsAdmin() {
    if (!admin) {
        admin = (RoleOf(documents.Get(USERS, userId)) & ROLE_ADMIN) != 0;
    }
    return *admin;
}

// The open names are compared first, so an open collection costs no read of the role.
// WITHDRAWN_LEVELS is not among them, though CheckSet itself consults it through AuthorOf.
void AccessRules::CheckOpen(const std::string& collection) {
    if (collection != USERS && collection != LEVELS && collection != TRAINING_LEVELS &&
        collection != DELETED_LEVELS && !IsAdmin()) {
        throw ApiError::Forbidden("The collection \"" + collection + "\" is not open to players.");
    }
}

// `doing` is the verb for the refusal text. Comparing the id before asking IsAdmin spares players
// a role lookup on their own record.
void AccessRules::CheckOwnRecord(const std::string& id, const char* doing) {
    if (id != userId && !IsAdmin()) {
        throw ApiError::Forbidden(std::string("A player may ") + doing +
                                  " only their own record in \"users\".");
    }
}

std::string AccessRules::AuthorOf(const std::string& collection, const std::string& id) {
    const auto stored = documents.Get(collection, id);
    return stored ? TextField(*stored, AUTHOR) : "";
}

// A level that is not stored belongs to nobody and passes, which lets CheckSet accept a new level;
// CheckLevelAuthor then judges the author named in the new data.
void AccessRules::CheckOwnLevel(const std::string& id, const char* doing) {
    const auto stored = documents.Get(LEVELS, id);
    if (stored && TextField(*stored, AUTHOR) != userId && !IsAdmin()) {
        throw ApiError::Forbidden("Level " + id + " belongs to another player; only its author " +
                                  doing + " it.");
    }
}

void AccessRules::CheckTrainingWrite() {
    if (!IsAdmin()) {
        throw ApiError::Forbidden("Only administrators write training levels.");
    }
}

void AccessRules::CheckRead(const std::string& collection, const std::string& id) {
    CheckOpen(collection);
    if (collection == USERS && id != userId && !IsAdmin()) {
        throw ApiError::Forbidden(
            "Another player's record is read only through the leaderboard query.");
    }
}

// CheckQuery and the refusal text from ShapesOf both read this table, so a shape added here is
// allowed and named at once. A new shape of `users` must also satisfy IsLeaderboard, which
// CheckQuery asks first.
const std::vector<AccessRules::QueryShape>& AccessRules::PlayerQueryShapes() {
    using Order = services::QueryRequest::Order;
    const auto notAnonymous =
        std::make_pair(std::string("signInMethod"), FilterOperator::NotEqualTo);
    const auto byAuthor = std::make_pair(std::string("author"), FilterOperator::EqualTo);
    const Order medalsDown{"medalsTotal", SortDirection::Descending};
    const Order newestFirst{"updatedOn", SortDirection::Descending};
    // Built on the first call and shared by later ones; C++ initialises a local static once even
    // when threads arrive together.
    static const std::vector<QueryShape> shapes{
        // The leaderboard, grouped by sign-in method or ranked straight by medals.
        {USERS,
         {notAnonymous},
         {{"signInMethod", SortDirection::Ascending}, medalsDown},
         LEADERBOARD_LIMIT},
        {USERS, {notAnonymous}, {medalsDown}, LEADERBOARD_LIMIT},
        // Counting the published levels; a player's own levels, newest first.
        {LEVELS, {}, {}, 0},
        {LEVELS, {byAuthor}, {newestFirst}, 0},
        {TRAINING_LEVELS, {}, {}, 0},
        {TRAINING_LEVELS, {byAuthor}, {newestFirst}, 0},
        // The freed level numbers, oldest first.
        {DELETED_LEVELS, {}, {}, 0},
        {DELETED_LEVELS, {}, {{"deletedOn", SortDirection::Ascending}}, 0},
    };
    return shapes;
}

void AccessRules::CheckQuery(const services::QueryRequest& request) {
    CheckOpen(request.collection);
    if (IsAdmin()) {
        return;
    }
    // Fits ignores filter values, so "anonymous" has to be compared here. A leaderboard request
    // with other orderings passes this test and is then refused below as a bad request, not as
    // forbidden.
    if (request.collection == USERS && !IsLeaderboard(request)) {
        throw ApiError::Forbidden(
            "Player records are queried only as the leaderboard: signInMethod != \"anonymous\", "
            "ordered by medalsTotal (and signInMethod), at most 100.");
    }
    for (const QueryShape& shape : PlayerQueryShapes()) {
        if (Fits(request, shape)) {
            return;
        }
    }
    throw ApiError::BadRequest(
        "A query of \"" + request.collection +
        "\" is asked in one of these shapes: " + ShapesOf(request.collection) + ".");
}

void AccessRules::CheckFieldType(const std::string& collection, const std::string& field,
                                 const nlohmann::json& value) {
    const std::string type = TypeOf(collection, field);
    // An empty type means the field is not checked. Any text but "a string" is treated as a whole
    // number, so a third type in TypeOf would need its own case here and in the message.
    const bool fits =
        type.empty() || (type == "a string" ? value.is_string() : IsWholeNumber(value));
    if (!fits) {
        throw ApiError::BadRequest("\"" + field + "\" of a document of \"" + collection +
                                   "\" must be " + type +
                                   (type == "a string" ? "" : " from 0 to 2147483647") + ".");
    }
}

// `data` has to be a JSON object: key() throws on the elements of an array.
void AccessRules::CheckTypes(const std::string& collection, const nlohmann::json& data) {
    for (auto it = data.begin(); it != data.end(); ++it) {
        CheckFieldType(collection, it.key(), it.value());
    }
}

// Compares the wanted role with the stored one, so writing the present value back is allowed: with
// 2 stored, 2 passes while 0 or 1 needs an administrator. A value that is no whole number counts
// as 0, just as RoleOf would read it once stored.
void AccessRules::CheckRole(const std::string& id, const nlohmann::json& role) {
    const std::int64_t wanted = IsWholeNumber(role) ? role.get<std::int64_t>() : 0;
    if (wanted != RoleOf(documents.Get(USERS, id)) && !IsAdmin()) {
        throw ApiError::Forbidden("A player's role is changed only by an administrator.");
    }
}

void AccessRules::CheckLevelAuthor(const nlohmann::json& level) {
    if (TextField(level, AUTHOR) != userId && !IsAdmin()) {
        throw ApiError::Forbidden(
            "A level is published only with its author set to the "
            "publishing player (\"author\": the player's id).");
    }
}

void AccessRules::CheckSet(const std::string& collection, const std::string& id,
                           const nlohmann::json& data) {
    CheckOpen(collection);
    if (collection == USERS) {
        CheckOwnRecord(id, "write");
        // Leaving `role` out of a whole write counts as asking for 0, so a player with role 2 has
        // to send the 2 along. contains is asked first because operator[] on a const json is
        // undefined for a missing key.
        CheckRole(id, data.contains(ROLE) ? data[ROLE] : nlohmann::json(0));
    } else if (collection == LEVELS) {
        // Two different authors are checked: this call guards the level being replaced, the next
        // one the name under which the new data is published.
        CheckOwnLevel(id, "overwrites");
        CheckLevelAuthor(data);
    } else if (collection == TRAINING_LEVELS) {
        CheckTrainingWrite();
    } else if (collection == DELETED_LEVELS && !IsAdmin()) {
        // The freed level was the player's: still stored as theirs, withdrawn by them, or
        // already recorded as freed by them.
        const bool theirs = AuthorOf(LEVELS, id) == userId ||
                            AuthorOf(WITHDRAWN_LEVELS, id) == userId ||
                            AuthorOf(DELETED_LEVELS, id) == userId;
        // The marker must name the player, and at least one of the three records must show that
        // the level was theirs; naming oneself is not enough.
        if (TextField(data, AUTHOR) != userId || !theirs) {
            throw ApiError::Forbidden(
                "A freed level number is recorded only by the author of the freed level.");
        }
    }
}

void AccessRules::CheckPublish(const nlohmann::json& level) {
    CheckLevelAuthor(level);
}

// An empty result means the value may be set as sent. A number means the caller must add it
// instead of setting the value, and only the branch for another player's level returns one.
std::optional<std::int64_t> AccessRules::CheckUpdate(const std::string& collection,
                                                     const std::string& id,
                                                     const std::string& field,
                                                     const nlohmann::json& value) {
    CheckOpen(collection);
    if (collection == USERS) {
        CheckOwnRecord(id, "write");
        if (field == ROLE) {
            CheckRole(id, value);
        }
    } else if (collection == LEVELS) {
        const auto stored = documents.Get(LEVELS, id);
        if (!stored || TextField(*stored, AUTHOR) == userId || IsAdmin()) {
            // A missing level is not found by the update itself.
            if (stored && field == AUTHOR) {
                // Wraps the value as {"author": value} so the rule for whole levels applies: an
                // author cannot hand the level to somebody else, an administrator can.
                CheckLevelAuthor({{AUTHOR, value}});
            }
            return std::nullopt;
        }
        // A counter that is absent or no integer counts as 0, so the first raise has to send 1.
        std::int64_t count = 0;
        if (stored && stored->contains(field) && (*stored)[field].is_number_integer()) {
            count = (*stored)[field].get<std::int64_t>();
        }
        // The sender's value is the count it loaded plus one; a count raised meanwhile by
        // others is still raised by exactly one.
        if (!IsCounter(field) || !value.is_number_integer() || value.get<std::int64_t>() < 1 ||
            value.get<std::int64_t>() > count + 1) {
            throw ApiError::Forbidden(
                "On another player's level only \"winnings\" or \"fails\" "
                "may be raised, by exactly one.");
        }
        // With 7 stored, a player who loaded 5 sends 6. That lies between 1 and 8, so 1 is added
        // and the count becomes 8, where storing the 6 would have lost two. A 9 is refused above.
        return 1;
    } else if (collection == TRAINING_LEVELS) {
        CheckTrainingWrite();
    } else if (collection == DELETED_LEVELS) {
        // The stored author decides who may change the marker; the test after it stops that author
        // from passing the marker on.
        if (AuthorOf(DELETED_LEVELS, id) != userId && !IsAdmin()) {
            throw ApiError::Forbidden(
                "A freed level number's record is changed only by its "
                "author.");
        }
        if (field == AUTHOR && !IsAdmin() && value != userId) {
            throw ApiError::Forbidden("A freed level number's record keeps its author.");
        }
    }
    return std::nullopt;
}

void AccessRules::CheckIncrement(const std::string& collection, const std::string& id,
                                 const std::string& field, std::int64_t by) {
    CheckOpen(collection);
    // Administrators leave here, so the branches below deal with players only, and
    // CheckTrainingWrite refuses whenever it is reached.
    if (IsAdmin()) {
        return;
    }
    if (collection == USERS) {
        CheckOwnRecord(id, "write");
        // Unlike CheckUpdate, nothing is compared with the stored role: even a step of 0 is
        // refused.
        if (field == ROLE) {
            throw ApiError::Forbidden("A player's role is changed only by an administrator.");
        }
    } else if (collection == LEVELS) {
        const auto stored = documents.Get(LEVELS, id);
        // A missing level passes. On another player's level both conditions must hold, so
        // `winnings` by 2 is refused just like some other field by 1.
        if (stored && TextField(*stored, AUTHOR) != userId && (!IsCounter(field) || by != 1)) {
            throw ApiError::Forbidden(
                "On another player's level only \"winnings\" or \"fails\" "
                "may be raised, by exactly one.");
        }
    } else if (collection == TRAINING_LEVELS) {
        CheckTrainingWrite();
    } else if (collection == DELETED_LEVELS) {
        throw ApiError::Forbidden("A freed level number's record holds no counter.");
    }
}

void AccessRules::CheckDelete(const std::string& collection, const std::string& id) {
    CheckOpen(collection);
    if (collection == USERS) {
        CheckOwnRecord(id, "delete");
    } else if (collection == LEVELS) {
        CheckOwnLevel(id, "withdraws");
    } else if (collection == TRAINING_LEVELS) {
        CheckTrainingWrite();
    } else if (collection == DELETED_LEVELS) {
        const auto marker = documents.Get(DELETED_LEVELS, id);
        // A marker that is not stored passes. The level lookup covers a number taken again: the
        // marker still names the former author while the level now stored under that number is the
        // player's.
        if (marker && TextField(*marker, AUTHOR) != userId && AuthorOf(LEVELS, id) != userId &&
            !IsAdmin()) {
            throw ApiError::Forbidden(
                "A freed level number's record is removed only by its "
                "author or by the player who took the number again.");
        }
    }
}

}  // namespace server
