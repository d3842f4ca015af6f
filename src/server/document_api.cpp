#include "server/document_api.h"

#include <stdexcept>
#include <vector>

#include "server/access_rules.h"
#include "server/api_error.h"
#include "server/request_body.h"
#include "services/remote/wire_format.h"

namespace server {

namespace {

constexpr const char* DOCUMENTS_PREFIX = "/v1/documents/";
constexpr const char* PUBLISH = "/v1/levels/publish";

// The number a document id of `levels` or `deletedLevels` stands for, or 0 for none.
std::int64_t LevelNumberOf(const std::string& id) {
    if (id.empty() || id.size() > 9 || id[0] == '0' ||
        id.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoll(id);
}
const std::string EMPTY_OBJECT = "{}";

ApiResponse Json(const nlohmann::json& body) {
    ApiResponse response;
    response.body = body.dump();
    return response;
}

ApiResponse Done() {
    ApiResponse response;
    response.body = EMPTY_OBJECT;
    return response;
}

}  // namespace

DocumentApi::DocumentApi(std::string userId, DocumentBackend& documents)
    : userId(std::move(userId)), documents(documents) {}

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
    const auto address = DocumentAddress(request.path, increment);
    if (!address) {
        throw ApiError::NotFound("A document is addressed as /v1/documents/{collection}/{id}.");
    }
    return Document(request, address->collection, address->id, increment);
}

std::optional<DocumentApi::Address> DocumentApi::DocumentAddress(const std::string& path,
                                                                 bool& increment) {
    if (path.rfind(DOCUMENTS_PREFIX, 0) != 0) {
        return std::nullopt;
    }
    std::vector<std::string> parts =
        RequestBody::PathSegments(path.substr(std::string(DOCUMENTS_PREFIX).size()));
    increment = parts.size() == 3 && parts[2] == "increment";
    if (!(parts.size() == 2 || increment) || parts[0].empty() || parts[1].empty()) {
        return std::nullopt;
    }
    return Address{std::move(parts[0]), std::move(parts[1])};
}

std::optional<DocumentApi::Address> DocumentApi::ReadOf(const ApiRequest& request) {
    if (request.method != "GET") {
        return std::nullopt;
    }
    try {
        bool increment = false;
        auto address = DocumentAddress(request.path, increment);
        return increment ? std::nullopt : address;
    } catch (const ApiError&) {
        return std::nullopt;  // a malformed path is refused after the token is checked
    }
}

ApiResponse DocumentApi::Document(const ApiRequest& request, const std::string& collection,
                                  const std::string& id, bool increment) {
    AccessRules rules(userId, documents);
    const std::string& method = request.method;
    if (increment && method == "POST") {
        const nlohmann::json body = RequestBody::Object(request.body);
        const std::string field = RequestBody::Text(body, "field");
        const std::int64_t by = RequestBody::Integer(body, "by");
        nlohmann::json value;
        documents.Transaction([&] {
            rules.CheckIncrement(collection, id, field, by);
            value = documents.Increment(collection, id, field, by);
        });
        return Json({{"value", value}});
    }
    if (increment) {
        throw ApiError(405, ApiError::DOMAIN, 405, "An increment takes POST.");
    }
    if (method == "GET") {
        rules.CheckRead(collection, id);
        // The stored text goes out as it is: the store keeps only valid JSON objects.
        const auto data = read ? *read : documents.GetText(collection, id);
        ApiResponse response;
        response.body = std::string("{\"exists\":") + (data ? "true" : "false") +
                        ",\"id\":" + nlohmann::json(id).dump() +
                        ",\"data\":" + (data ? *data : EMPTY_OBJECT) + "}";
        return response;
    }
    if (method == "PUT") {
        const nlohmann::json data = RequestBody::Object(request.body);
        documents.Transaction([&] {
            rules.CheckSet(collection, id, data);
            Set(collection, id, data);
        });
        return Done();
    }
    if (method == "PATCH") {
        const nlohmann::json body = RequestBody::Object(request.body);
        const std::string field = RequestBody::Text(body, "field");
        if (!body.contains("value")) {
            throw ApiError::BadRequest("An update needs \"field\" and \"value\".");
        }
        documents.Transaction([&] {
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
            rules.CheckDelete(collection, id);
            Remove(collection, id);
        });
        return Done();
    }
    throw ApiError(405, ApiError::DOMAIN, 405,
                   "A document takes GET, PUT, PATCH or DELETE (and POST .../increment).");
}

void DocumentApi::Set(const std::string& collection, const std::string& id,
                      const nlohmann::json& data) {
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
            const auto author = level->find("author");
            documents.Set(AccessRules::WITHDRAWN_LEVELS, id,
                          {{"author", author != level->end() && author->is_string()
                                          ? author->get<std::string>()
                                          : ""}});
        }
    }
    documents.Delete(collection, id);
}

std::int64_t DocumentApi::NextLevelNumber() {
    services::QueryRequest oldest;
    oldest.collection = AccessRules::DELETED_LEVELS;
    oldest.orders.push_back({"deletedOn", services::SortDirection::Ascending});
    oldest.limit = 1;
    for (;;) {
        const auto freed = documents.Query(oldest);
        if (freed.empty()) {
            break;
        }
        const std::string& id = freed.front().id;
        documents.Delete(AccessRules::DELETED_LEVELS, id);
        const std::int64_t number = LevelNumberOf(id);
        if (number > 0 && !documents.Get(AccessRules::LEVELS, id)) {
            return number;
        }
        // A marker that names no free number (taken again meanwhile) is dropped.
    }
    services::QueryRequest all;
    all.collection = AccessRules::LEVELS;
    std::int64_t number = documents.Count(all) + 1;
    while (documents.Get(AccessRules::LEVELS, std::to_string(number))) {
        ++number;
    }
    return number;
}

ApiResponse DocumentApi::Publish(const ApiRequest& request) {
    nlohmann::json level = RequestBody::Object(request.body);
    std::int64_t number = 0;
    documents.Transaction([&] {
        AccessRules(userId, documents).CheckPublish(level);
        number = NextLevelNumber();
        level["id"] = number;
        const std::string id = std::to_string(number);
        documents.Set(AccessRules::LEVELS, id, level);
        documents.Delete(AccessRules::WITHDRAWN_LEVELS, id);
    });
    return Json({{"id", number}});
}

ApiResponse DocumentApi::Query(const ApiRequest& request, bool count) {
    services::QueryRequest query;
    try {
        query = services::WireFormat::ToQuery(RequestBody::Object(request.body));
    } catch (const std::invalid_argument& error) {
        throw ApiError::BadRequest(error.what());
    }
    AccessRules(userId, documents).CheckQuery(query);
    if (count) {
        return Json({{"count", documents.Count(query)}});
    }
    nlohmann::json found = nlohmann::json::array();
    for (auto& document : documents.Query(query)) {
        found.push_back({{"id", std::move(document.id)}, {"data", std::move(document.data)}});
    }
    return Json({{"documents", std::move(found)}});
}

}  // namespace server
