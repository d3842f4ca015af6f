/*
 * Turns each request into an answer and records that answer in the metrics. Handle names the
 * metrics route, Answer turns exceptions into error responses, and Dispatch picks the endpoint by
 * path, so code below Dispatch refuses a request simply by throwing. ReadDocument fills the cache
 * with levels and tokens that FromCache later answers from without borrowing a store connection.
 * HandleAll makes a batch of anonymous accounts together and falls back to Handle for each request
 * when that does not work out.
 */
#include "server/api_router.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/access_rules.h"
#include "server/api_error.h"
#include "server/auth_api.h"
#include "server/document_api.h"
#include "services/auth/auth_exception.h"
#include "services/auth/session_token.h"
#include "services/common/storage_error.h"

namespace server {

namespace {

using services::StorageErrorCode;

constexpr const char* CONFIG_PREFIX = "/config/";

// The status a storage failure answers with.
int StatusOf(StorageErrorCode code) {
    // The status also drives StorageFailure: 500 and above is logged, and 503 adds a Retry-After.
    // Codes not listed here count as the server's own failure.
    switch (code) {
        case StorageErrorCode::InvalidArgument:
            return 400;
        case StorageErrorCode::NotFound:
            return 404;
        case StorageErrorCode::Busy:
        case StorageErrorCode::CannotOpen:
        case StorageErrorCode::Io:
            return 503;
        default:
            return 500;
    }
}

// Answers with the storage code and message whatever the status, but logs only the server-side
// ones: Busy gives a logged 503 with "Retry-After: 1", while NotFound gives an unlogged 404.
ApiResponse StorageFailure(const services::StorageError& error) {
    const int status = StatusOf(error.Code());
    if (status >= 500) {
        std::cerr << "quorvell-server: storage failure: " << error.what() << "\n";
    }
    ApiError answer(status, services::StorageError::DOMAIN, static_cast<int>(error.Code()),
                    error.what());
    if (status == 503) {
        answer.RetryAfter(1);
    }
    return answer.ToResponse();
}

// The endpoint pattern of `path` for the metrics (never a document id).
std::string RouteOf(const std::string& path) {
    // "/increment" is 10 characters, so "/v1/documents/levels/3/increment" gets the increment
    // pattern and "/v1/documents/levels/3" the plain one. The length test keeps the subtraction
    // from wrapping below zero.
    if (path.rfind("/v1/documents/", 0) == 0) {
        return path.size() > 10 && path.compare(path.size() - 10, 10, "/increment") == 0
                   ? "/v1/documents/{collection}/{id}/increment"
                   : "/v1/documents/{collection}/{id}";
    }
    // Only paths in this table are returned by name. An endpoint added to Dispatch needs an entry
    // here too, or it is counted under "other".
    static const char* const FIXED[] = {
        "/health",          "/metrics",        "/config/data.json",  "/config/localization.json",
        "/v1/query",        "/v1/count",       "/v1/levels/publish", "/v1/auth/anonymous",
        "/v1/auth/signup",  "/v1/auth/signin", "/v1/auth/platform",  "/v1/auth/refresh",
        "/v1/auth/signout", "/v1/auth/me",     "/v1/auth/profile"};
    for (const char* fixed : FIXED) {
        if (path == fixed) {
            return fixed;
        }
    }
    return "other";
}

// The method as the metrics label it: one of the methods the API takes, else "other" (a
// client must not make up labels).
const char* MethodLabel(const std::string& method) {
    for (const char* known : {"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"}) {
        if (method == known) {
            return known;
        }
    }
    return "other";
}

}  // namespace

// The route is declared outside the try block because both the catch block and Count need it.
// Answer receives it by reference, since Dispatch may change it to "other".
ApiResponse ApiRouter::Handle(const ApiRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    std::string route = "other";
    ApiResponse response;
    try {
        route = RouteOf(request.path);
        response = Answer(request, route);
    } catch (...) {
        // Making the error answer failed too (or something threw that is no exception type
        // the server knows): the fixed answer goes out and the server goes on.
        parts.metrics.FailureCaught();
        std::cerr << "quorvell-server: " << route << " failed while answering a failure\n";
        response = ApiError::InternalFailure();
    }
    Count(route, MethodLabel(request.method), response.status, started);
    return response;
}

// Every early return leaves the request uncounted, because Handle then answers and counts it; only
// a hit is counted here.
std::optional<ApiResponse> ApiRouter::FromCache(const ApiRequest& request) {
    if (parts.cache == nullptr || request.method != "GET") {
        return std::nullopt;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        bool increment = false;
        const auto address = DocumentApi::AddressOf(request.path, increment);
        if (!address || increment || address->collection != AccessRules::LEVELS) {
            return std::nullopt;
        }
        // The token is checked before the level is looked up, so a kept level goes only to a
        // caller whose kept token is still live by the stores' clock. The cache is keyed by the
        // token's hash, as ReadDocument stored it.
        const auto hash = services::SessionToken::Hash(AuthApi::AccessTokenOf(request));
        if (!hash || !parts.cache->UserOfToken(*hash, parts.stores.Settings().clock())) {
            return std::nullopt;
        }
        const auto text = parts.cache->Level(address->id);
        if (!text) {
            return std::nullopt;
        }
        ApiResponse response = DocumentApi::ReadAnswer(address->id, *text);
        Count(RouteOf(request.path), "GET", response.status, started);
        return response;
    } catch (...) {
        // Whatever is wrong with the request, the usual way answers it.
        return std::nullopt;
    }
}

// Handle calls this outside its try block, so a failure to record must end here: it is noted as a
// caught failure and the finished answer still goes out.
void ApiRouter::Count(const std::string& route, const char* method, int status,
                      std::chrono::steady_clock::time_point started) {
    try {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        parts.metrics.Record(route, method, status, seconds);
    } catch (...) {
        parts.metrics.FailureCaught();
    }
}

bool ApiRouter::Batches(const ApiRequest& request) {
    return AuthApi::IsNewAnonymous(request);
}

std::vector<ApiResponse> ApiRouter::HandleAll(const std::vector<ApiRequest>& requests) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<ApiResponse> answers;
    try {
        // The lease goes out of scope with the try block, so the one-by-one fallback below does
        // not borrow connections while this one is held.
        StorePool::Lease store = parts.stores.Borrow();
        answers =
            AuthApi(store->Accounts(), parts.hashes, parts.verifier).AnonymousAll(requests.size());
    } catch (...) {
        // Nothing of the batch was kept: each request gets its own try and its own answer.
        answers.clear();
    }
    // Answers are matched to requests by position, so any difference in number discards them all.
    // The fallback returns early because Handle has already counted each answer.
    if (answers.size() != requests.size()) {
        answers.clear();
        for (const ApiRequest& request : requests) {
            answers.push_back(Handle(request));
        }
        return answers;
    }
    // All answers share one start time, so each is recorded with the time of the whole batch:
    // three sign-ins done in 20 ms count as about 20 ms each, not a third of that.
    for (const ApiResponse& answer : answers) {
        Count("/v1/auth/anonymous", "POST", answer.status, started);
    }
    return answers;
}

// ApiError is itself a std::exception, so it must be caught before the general handler or every
// refusal would become a 500. An exception thrown while one of these handlers builds its answer
// leaves this method and is caught in Handle.
ApiResponse ApiRouter::Answer(const ApiRequest& request, std::string& route) {
    try {
        return Dispatch(request, route);
    } catch (const ApiError& refusal) {
        return refusal.ToResponse();
    } catch (const services::StorageError& failure) {
        return StorageFailure(failure);
    } catch (const std::exception& failure) {
        parts.metrics.FailureCaught();
        std::cerr << "quorvell-server: " << MethodLabel(request.method) << " " << route
                  << " failed: " << failure.what() << "\n";
        return ApiError::InternalFailure();
    }
}

ApiResponse ApiRouter::Dispatch(const ApiRequest& request, std::string& route) {
    const std::string& path = request.path;
    const bool get = request.method == "GET";
    if (path == "/health" && get) {
        return Health();
    }
    if (path == "/metrics" && get) {
        ApiResponse response;
        response.body = parts.metrics.Text();
        response.contentType = "text/plain; version=0.0.4";
        return response;
    }
    if (path.rfind(CONFIG_PREFIX, 0) == 0 && get) {
        return ConfigFile(path.substr(std::string(CONFIG_PREFIX).size()));
    }
    if (AuthApi::Handles(path)) {
        // The lease is a named local so that the connection stays borrowed until the answer is
        // made; AuthApi works on the accounts of that store.
        StorePool::Lease store = parts.stores.Borrow();
        return AuthApi(store->Accounts(), parts.hashes, parts.verifier).Handle(request);
    }
    if (DocumentApi::Handles(path)) {
        // A malformed name in the path is refused before any store is touched.
        bool increment = false;
        const auto address = DocumentApi::AddressOf(path, increment);
        // A plain document GET takes the path that reads token and document together. Everything
        // else, including paths that name no single document such as a query, authenticates first
        // and then runs on the same connection.
        if (get && address && !increment) {
            return ReadDocument(request, *address);
        }
        StorePool::Lease store = parts.stores.Borrow();
        const services::AuthUser user = AuthApi::Authenticate(store->Accounts(), request);
        return DocumentApi(user.userId, store->Documents(), parts.proofs).Handle(request);
    }
    // Reached by unknown paths and by known ones with the wrong method. POST /health was named
    // "/health" by RouteOf, but is counted under "other" and answered with 405.
    route = "other";
    if (path == "/health" || path == "/metrics" || path.rfind(CONFIG_PREFIX, 0) == 0) {
        throw ApiError(405, ApiError::DOMAIN, 405, path + " takes GET.");
    }
    throw ApiError::NotFound("There is no endpoint " + path + "; see docs/server-api.md.");
}

ApiResponse ApiRouter::ReadDocument(const ApiRequest& request,
                                    const DocumentApi::Address& address) {
    // A level read for the cache: the generations are taken before anything is read, so
    // what a change committed meanwhile made old is not kept.
    ReadCache* cache = address.collection == AccessRules::LEVELS ? parts.cache : nullptr;
    const std::uint64_t tokens = cache != nullptr ? cache->TokenGeneration() : 0;
    const std::uint64_t levels = cache != nullptr ? cache->LevelGeneration() : 0;
    const std::string token = AuthApi::AccessTokenOf(request);
    StorePool::Lease store = parts.stores.Borrow();
    // The token and the document are read together; the document is answered only once the
    // token is live and the access rules allow it.
    auto found = store->ReadSignedIn(token, address.collection, address.id);
    const std::string userId = AuthApi::RequireLive(found.user).userId;
    DocumentApi documents(userId, store->Documents(), parts.proofs);
    // KeepLevel below needs the document's text, so it is fetched here when the joint read did not
    // bring it. This comes after RequireLive, so a dead token causes no extra read.
    if (cache != nullptr && !found.read) {
        found.document = store->Documents().GetText(address.collection, address.id);
        found.read = true;
    }
    if (found.read) {
        documents.UseRead(found.document);
    }
    ApiResponse response = documents.Handle(request);
    // Any status but 200 leaves the cache untouched. The generations taken at the start go along
    // with both entries, so they must not be read again here.
    if (cache != nullptr && response.status == 200) {
        if (const auto hash = services::SessionToken::Hash(token)) {
            cache->KeepToken(*hash, userId, found.expires, tokens);
        }
        cache->KeepLevel(address.id, found.document, levels);
    }
    return response;
}

// Storage failures are caught here rather than left to Answer, so that every one of them reports
// 503 with a retry after 5 seconds, whatever status StatusOf would give its code.
ApiResponse ApiRouter::Health() {
    try {
        StorePool::Lease store = parts.stores.Borrow();
        store->Documents().Ping();
    } catch (const services::StorageError& failure) {
        std::cerr << "quorvell-server: the store does not answer: " << failure.what() << "\n";
        throw ApiError(503, services::StorageError::DOMAIN, static_cast<int>(failure.Code()),
                       std::string("The store does not answer: ") + failure.what())
            .RetryAfter(5);
    }
    const bool sqlite = parts.stores.Settings().location.kind == StoreLocation::Kind::Sqlite;
    return ApiResponse::Json(
        nlohmann::json{{"status", "ok"}, {"store", sqlite ? "sqlite" : "postgresql"}}.dump());
}

ApiResponse ApiRouter::ConfigFile(const std::string& name) {
    // The name comes from the request path, so it must equal one of the two known names before it
    // is joined to the configuration directory; something like "../x" ends as a 404.
    if (name != "data.json" && name != "localization.json") {
        throw ApiError::NotFound(
            "The configuration files are /config/data.json and "
            "/config/localization.json.");
    }
    // The file is opened anew for each request, so a changed file is served without a restart.
    // Binary mode sends its bytes as they are, with no line-ending conversion.
    std::ifstream in(parts.configDir / name, std::ios::binary);
    if (!in) {
        std::cerr << "quorvell-server: cannot read " << (parts.configDir / name).string() << "\n";
        throw ApiError(503, ApiError::DOMAIN, 503,
                       "The configuration file " + name + " is missing on the server.");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ApiResponse::Json(text.str());
}

}  // namespace server
