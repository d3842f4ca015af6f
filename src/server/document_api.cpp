/*
 * Answers the document, query and publish endpoints for one player. Handle sorts requests by path:
 * publishing and queries have their own methods, and anything else must parse as a document
 * address before Document picks the operation by HTTP method. Checks that need only the body run
 * first; a change then opens a transaction, takes a lock, asks the AccessRules and writes, in that
 * order, so the rules judge the state that the write will meet. A refusal is thrown as an
 * exception from inside the transaction.
 */
#include "server/document_api.h"

#include <stdexcept>
#include <vector>

#include "server/access_rules.h"
#include "server/api_error.h"
#include "server/request_body.h"
#include "server/request_names.h"
#include "services/docdb/level_numbering.h"
#include "services/remote/wire_format.h"

namespace server {

namespace {

constexpr const char* DOCUMENTS_PREFIX = "/v1/documents/";
constexpr const char* PUBLISH = "/v1/levels/publish";

constexpr std::int64_t MAX_QUERY_LIMIT = 100;
const std::string EMPTY_OBJECT = "{}";

ApiResponse Json(const nlohmann::json& body) {
    ApiResponse response;
    // A document stored before names were checked may hold bytes that are not UTF-8: they
    // are answered replaced rather than failing every query that finds it.
    response.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

// Refuses a query's names and a limit outside 1 to 100, before anything is read.
void CheckQueryShape(const nlohmann::json& body, const services::QueryRequest& query) {
    RequestNames::Require(query.collection, "collection name");
    for (const auto& filter : query.filters) {
        RequestNames::Require(filter.field, "field name");
    }
    for (const auto& order : query.orders) {
        RequestNames::Require(order.field, "field name");
    }
    // The limit is checked on the raw body. A missing limit and a null one both pass, and the
    // query keeps what ToQuery gave it.
    const auto limit = body.find("limit");
    if (limit == body.end() || limit->is_null()) {
        return;
    }
    // Unsigned values are compared as unsigned, since one above the int64 range could turn
    // negative in a conversion and slip under the maximum. 101 fails here, and so does 5.0, which
    // is not stored as an integer; 0 and -5 pass here and fail the test for less than 1 below.
    const bool inRange =
        limit->is_number_unsigned()
            ? limit->get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX_QUERY_LIMIT)
            : limit->is_number_integer() && limit->get<std::int64_t>() <= MAX_QUERY_LIMIT;
    if (!inRange || limit->get<std::int64_t>() < 1) {
        throw ApiError::BadRequest("A query's \"limit\" is a whole number from 1 to " +
                                   std::to_string(MAX_QUERY_LIMIT) + ".");
    }
}

ApiResponse Done() {
    ApiResponse response;
    response.body = EMPTY_OBJECT;
    return response;
}

// The lock a change of document `id` of `collection` takes: a level number's documents
// (the level, its freed-number marker, who withdrew it) share one, since a change of one reads
// the others; any other document has its own. Names hold no line break, so no two collide.
std::string LockOf(const std::string& collection, const std::string& id) {
    // For id 12 the three level collections all give "level\n12", while id 12 of a collection
    // "notes" gives "document\nnotes\n12".
    if (collection == AccessRules::LEVELS || collection == AccessRules::DELETED_LEVELS ||
        collection == AccessRules::WITHDRAWN_LEVELS) {
        return "level\n" + id;
    }
    return "document\n" + collection + "\n" + id;
}

// The lock publishers take first: one at a time picks the next free number.
constexpr const char* PUBLISH_LOCK = "publish";

}  // namespace

// `documents` and `proofs` are borrowed and must outlive this object.
DocumentApi::DocumentApi(std::string userId, DocumentBackend& documents,
                         services::LevelProofVerifier* proofs)
    : userId(std::move(userId)), documents(documents), proofs(proofs) {}

bool DocumentApi::Handles(const std::string& path) {
    return path.rfind(DOCUMENTS_PREFIX, 0) == 0 || path == "/v1/query" || path == "/v1/count" ||
           path == PUBLISH;
}

ApiResponse DocumentApi::Handle(const ApiRequest& request) {
    if (request.path == PUBLISH) {
        if (request.method != "POST") {
            throw ApiError(405, ApiError::DOMAIN, 405, request.path + " takes POST.");
        }
        return Publish(request);
    }
    if (request.path == "/v1/query" || request.path == "/v1/count") {
        if (request.method != "POST") {
            throw ApiError(405, ApiError::DOMAIN, 405, request.path + " takes POST.");
        }
        return Query(request, request.path == "/v1/count");
    }
    bool increment = false;
    // Only paths that are not publish, query or count get this far, so one without a usable
    // address is answered with 404.
    const auto address = AddressOf(request.path, increment);
    if (!address) {
        throw ApiError::NotFound("A document is addressed as /v1/documents/{collection}/{id}.");
    }
    return Document(request, address->collection, address->id, increment);
}

std::optional<DocumentApi::Address> DocumentApi::AddressOf(const std::string& path,
                                                           bool& increment) {
    // The flag is written on every call, whatever the caller had in it. It can be true even when
    // no address is returned, as for an empty id before "increment", so callers must test the
    // result first.
    increment = false;
    if (path.rfind(DOCUMENTS_PREFIX, 0) != 0) {
        return std::nullopt;
    }
    std::vector<std::string> parts =
        RequestBody::PathSegments(path.substr(std::string(DOCUMENTS_PREFIX).size()));
    increment = parts.size() == 3 && parts[2] == "increment";
    // The count is tested before the parts are touched, so parts[0] and parts[1] exist when they
    // are read. "levels/12" and "levels/12/increment" pass; "levels", "levels/12/other" and
    // anything longer do not.
    if (!(parts.size() == 2 || increment) || parts[0].empty() || parts[1].empty()) {
        return std::nullopt;
    }
    RequestNames::RequireAddress(parts[0], parts[1]);
    return Address{std::move(parts[0]), std::move(parts[1])};
}

ApiResponse DocumentApi::Document(const ApiRequest& request, const std::string& collection,
                                  const std::string& id, bool increment) {
    AccessRules rules(userId, documents);
    const std::string& method = request.method;
    if (increment && method == "POST") {
        const nlohmann::json body = RequestBody::Object(request.body);
        const std::string field = RequestBody::Text(body, "field");
        RequestNames::Require(field, "field name");
        const std::int64_t by = RequestBody::Integer(body, "by");
        nlohmann::json value;
        // The lock is taken before the check, because CheckIncrement may judge by stored data: if
        // another change came between check and write, the verdict would be out of date. PUT,
        // PATCH and DELETE below keep the same order.
        documents.Transaction([&] {
            documents.Lock(LockOf(collection, id));
            rules.CheckIncrement(collection, id, field, by);
            value = documents.Increment(collection, id, field, by);
        });
        return Json({{"value", value}});
    }
    if (increment) {
        throw ApiError(405, ApiError::DOMAIN, 405, "An increment takes POST.");
    }
    if (method == "GET") {
        // The access check runs even when UseRead has supplied the text. `read` has two levels:
        // the outer one tells that UseRead was called, the inner one whether the document exists,
        // so a document already found missing is not looked up again.
        rules.CheckRead(collection, id);
        // The stored text goes out as it is: the store keeps only valid JSON objects.
        return ReadAnswer(id, read ? *read : documents.GetText(collection, id));
    }
    if (method == "PUT") {
        const nlohmann::json data = RequestBody::Object(request.body);
        // These checks need nothing but the body, so they run before the transaction and a
        // malformed document never takes a lock.
        RequestNames::RequireDocument(data);
        AccessRules::CheckTypes(collection, data);
        if (collection == AccessRules::LEVELS) {
            // A level written whole, new or changed, is proven winnable like a publication.
            CheckProof(data);
        }
        documents.Transaction([&] {
            documents.Lock(LockOf(collection, id));
            rules.CheckSet(collection, id, data);
            Set(collection, id, data);
        });
        return Done();
    }
    if (method == "PATCH") {
        const nlohmann::json body = RequestBody::Object(request.body);
        const std::string field = RequestBody::Text(body, "field");
        RequestNames::Require(field, "field name");
        // This test must come before body["value"] is used: `body` is const, and reading a missing
        // key of a const JSON object with [] is undefined behaviour.
        if (!body.contains("value")) {
            throw ApiError::BadRequest("An update needs \"field\" and \"value\".");
        }
        RequestNames::RequireDocument(body["value"]);
        AccessRules::CheckFieldType(collection, field, body["value"]);
        documents.Transaction([&] {
            documents.Lock(LockOf(collection, id));
            // CheckUpdate may return a step. The change is then made by adding it to the stored
            // field, and the value sent is not written itself: a step of 1 adds 1 to what is
            // stored at that moment.
            const auto step = rules.CheckUpdate(collection, id, field, body["value"]);
            if (step) {
                documents.Increment(collection, id, field, *step);
            } else {
                documents.Update(collection, id, field, body["value"]);
            }
        });
        return Done();
    }
    if (method == "DELETE") {
        documents.Transaction([&] {
            // The lock also covers the marker that Remove writes for a level, since LockOf gives a
            // level and its markers the same name.
            documents.Lock(LockOf(collection, id));
            rules.CheckDelete(collection, id);
            Remove(collection, id);
        });
        return Done();
    }
    throw ApiError(405, ApiError::DOMAIN, 405,
                   "A document takes GET, PUT, PATCH or DELETE (and POST .../increment).");
}

// The stored text is spliced in without being parsed, and only the id is dumped, for its quotes
// and escapes. A missing document 7 gives {"exists":false,"id":"7","data":{}}.
ApiResponse DocumentApi::ReadAnswer(const std::string& id, const std::optional<std::string>& text) {
    ApiResponse response;
    response.body = std::string("{\"exists\":") + (text ? "true" : "false") +
                    ",\"id\":" + nlohmann::json(id).dump() +
                    ",\"data\":" + (text ? *text : EMPTY_OBJECT) + "}";
    return response;
}

void DocumentApi::Set(const std::string& collection, const std::string& id,
                      const nlohmann::json& data) {
    // This has to be worked out before the write, after which the level would always be found.
    // Overwriting an existing level leaves the markers alone. The caller must hold the transaction
    // and the lock.
    const bool creatingLevel =
        collection == AccessRules::LEVELS && !documents.Get(collection, id).has_value();
    documents.Set(collection, id, data);
    if (creatingLevel) {
        // A freed number is taken by the first level written under it, in this transaction:
        // a second author racing for it finds the level there and is refused.
        documents.Delete(AccessRules::DELETED_LEVELS, id);
        documents.Delete(AccessRules::WITHDRAWN_LEVELS, id);
    }
}

void DocumentApi::Remove(const std::string& collection, const std::string& id) {
    if (collection == AccessRules::LEVELS) {
        // Who withdrew the level, so that only they record its number as free afterwards.
        if (const auto level = documents.Get(collection, id)) {
            // An author that is missing or not a string is recorded as an empty string, so the
            // marker is written for each level that exists. If there is no level, no marker is
            // written and only the delete below runs.
            const auto author = level->find("author");
            documents.Set(AccessRules::WITHDRAWN_LEVELS, id,
                          {{"author", author != level->end() && author->is_string()
                                          ? author->get<std::string>()
                                          : ""}});
        }
    }
    documents.Delete(collection, id);
}

// The callback lets the numbering take locks of its own on this backend while it searches, so this
// belongs inside a transaction, as in Publish.
std::int64_t DocumentApi::NextLevelNumber() {
    return services::NextLevelNumber(documents,
                                     [this](const std::string& name) { documents.Lock(name); });
}

// Without a verifier every level passes. Otherwise an empty refusal means the flight was accepted,
// and a reason is put into the 422 message.
void DocumentApi::CheckProof(const nlohmann::json& level) const {
    if (proofs == nullptr) {
        return;
    }
    if (const auto refusal = proofs->Refusal(level)) {
        throw ApiError(422, ApiError::DOMAIN, 422,
                       "The level is not published: " + *refusal +
                           " Fly the level in the editor and land, then publish it again.");
    }
}

ApiResponse DocumentApi::Publish(const ApiRequest& request) {
    nlohmann::json level = RequestBody::Object(request.body);
    RequestNames::RequireDocument(level);
    AccessRules::CheckTypes(AccessRules::LEVELS, level);
    // The flight is replayed before anything is locked: it takes seconds, not milliseconds.
    CheckProof(level);
    std::int64_t number = 0;
    documents.Transaction([&] {
        AccessRules(userId, documents).CheckPublish(level);
        // The lock must come before the number is picked and last until the level is stored;
        // otherwise two publishers could find the same number free.
        documents.Lock(PUBLISH_LOCK);
        number = NextLevelNumber();
        // The number replaces whatever id the author sent, and the same number as text becomes the
        // document's id, so the two agree: 57 is stored under "57".
        level["id"] = number;
        const std::string id = std::to_string(number);
        documents.Set(AccessRules::LEVELS, id, level);
        // The number may have belonged to a withdrawn level, whose marker must not stay beside the
        // new one.
        documents.Delete(AccessRules::WITHDRAWN_LEVELS, id);
    });
    return Json({{"id", number}});
}

ApiResponse DocumentApi::Query(const ApiRequest& request, bool count) {
    const nlohmann::json body = RequestBody::Object(request.body);
    services::QueryRequest query;
    try {
        // ToQuery reports a malformed query as std::invalid_argument, which is turned into a 400
        // with its message.
        query = services::WireFormat::ToQuery(body);
    } catch (const std::invalid_argument& error) {
        throw ApiError::BadRequest(error.what());
    }
    CheckQueryShape(body, query);
    // The rules see the parsed query before anything is read, for counts as well as for results,
    // so a refused query cannot be probed through its count.
    AccessRules(userId, documents).CheckQuery(query);
    if (count) {
        return Json({{"count", documents.Count(query)}});
    }
    nlohmann::json found = nlohmann::json::array();
    // The results belong to this loop alone, so ids and data are moved into the answer instead of
    // copied.
    for (auto& document : documents.Query(query)) {
        found.push_back({{"id", std::move(document.id)}, {"data", std::move(document.data)}});
    }
    return Json({{"documents", std::move(found)}});
}

}  // namespace server
