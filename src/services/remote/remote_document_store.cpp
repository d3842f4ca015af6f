/*
 * Turns each document operation into a request run on the connection's worker and its answer into
 * a typed result. The operations that only change a document share Change, which looks at nothing
 * but success or failure; the reads and PublishLevel also check the shape of the body before they
 * take values from it, and report a wrong one through Malformed. Completions are wrapped by
 * `life.Guard`, as they may come due after the store is gone. Arguments are copied or moved into
 * the jobs, because the call returns before the work is done.
 */
#include "services/remote/remote_document_store.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/common/storage_error.h"
#include "services/remote/json_transport.h"
#include "services/remote/remote_error.h"
#include "services/remote/wire_format.h"

namespace services {

namespace {

// The refusals the embedded store makes before it touches its file; made here too, since a
// request without a name has no address on the server.
std::optional<ServiceError> Unaddressable(const DocumentReference& reference) {
    // Called inside the worker's job, so a refusal arrives through the completion and in its turn,
    // like a server's answer. The collection is tested first: a reference empty in both parts gets
    // this message.
    if (reference.CollectionId().empty()) {
        return StorageError(StorageErrorCode::InvalidArgument,
                            "A document needs a collection name.")
            .ToServiceError();
    }
    if (reference.Id().empty()) {
        return StorageError(StorageErrorCode::InvalidArgument,
                            "A document of \"" + reference.CollectionId() + "\" needs an id.")
            .ToServiceError();
    }
    return std::nullopt;
}

// Each name is encoded on its own and the slashes are added afterwards, so they remain separators.
// An empty name would leave an empty segment; Unaddressable stops such a request before it is
// sent.
std::string PathOf(const DocumentReference& reference) {
    return "/v1/documents/" + JsonTransport::EncodeSegment(reference.CollectionId()) + "/" +
           JsonTransport::EncodeSegment(reference.Id());
}

// An answer whose shape is not what the endpoint promises.
ServiceError Malformed(const RemoteConnection& connection, const std::string& what) {
    // `what` completes the sentence after "answered", so callers pass a noun phrase such as "a
    // count of levels". It is meant for answers that succeeded as requests but lack the expected
    // fields.
    return ServiceError(RemoteError::HTTP, 0,
                        "The game server at " + connection.BaseUrl() + " answered " + what +
                            " in a form the game does not know; is it the game's server?");
}

// R cannot be deduced from the argument, so callers name it, which also gives all returns of a
// worker lambda the same type.
template <class R>
R Failed(const RemoteResponse& response) {
    return R::Failure(RemoteError::FromResponse(response));
}

}  // namespace

RemoteDocumentStore::RemoteDocumentStore(std::shared_ptr<RemoteConnection> connection)
    : connection(std::move(connection)) {}

void RemoteDocumentStore::GetDocument(const DocumentReference& reference,
                                      CompletionOf<DocumentSnapshot> onDone) {
    using Result = ServiceResultOf<DocumentSnapshot>;
    // The job holds a plain pointer, which stays valid because the connection joins its worker
    // before its state goes. A shared pointer here could make the job the last owner, and the
    // connection would then be destroyed on the very thread it has to join.
    RemoteConnection* remote = connection.get();
    connection->Run<Result>(
        [remote, reference] {
            if (auto refusal = Unaddressable(reference)) {
                return Result::Failure(*refusal);
            }
            const RemoteResponse response =
                remote->Call(RemoteRequest::Make("GET", PathOf(reference)));
            if (!response.Succeeded()) {
                return Failed<Result>(response);
            }
            const nlohmann::json& body = response.body;
            // The type is tested as well as the key, since get<bool> throws on a value that is not
            // a boolean.
            if (!body.is_object() || !body.contains("exists") || !body["exists"].is_boolean()) {
                return Result::Failure(Malformed(*remote, "a read of " + reference.Path()));
            }
            const bool exists = body["exists"].get<bool>();
            // Missing data is tolerated where a missing "exists" is not: an existing document
            // without an object in "data" reads as an empty one, and data sent along with
            // "exists": false is dropped. A document that is not there is therefore a success with
            // an empty object.
            nlohmann::json data = exists && body.contains("data") && body["data"].is_object()
                                      ? body["data"]
                                      : nlohmann::json::object();
            return Result::Success(DocumentSnapshot(reference, exists, std::move(data)));
        },
        life.Guard<Result>(std::move(onDone)));
}

void RemoteDocumentStore::SetDocument(const DocumentReference& reference, nlohmann::json data,
                                      Completion onDone) {
    if (!data.is_object()) {
        ServiceError refusal =
            StorageError(StorageErrorCode::InvalidArgument,
                         "The document \"" + reference.Path() +
                             "\" must be a JSON object; it was " + data.type_name() + ".")
                .ToServiceError();
        // The refusal is known already but still takes the way through the worker, so `onDone`
        // runs after the operations asked earlier and not inside this call.
        connection->Run<ServiceResult>([refusal] { return ServiceResult::Failure(refusal); },
                                       life.Guard<ServiceResult>(std::move(onDone)));
        return;
    }
    Change(reference, RemoteRequest::Make("PUT", PathOf(reference), std::move(data)),
           std::move(onDone));
}

void RemoteDocumentStore::UpdateDocument(const DocumentReference& reference, std::string field,
                                         nlohmann::json value, Completion onDone) {
    Change(reference,
           RemoteRequest::Make(
               "PATCH", PathOf(reference),
               nlohmann::json{{"field", std::move(field)}, {"value", std::move(value)}}),
           std::move(onDone));
}

// Sends the amount and not a new total, so no read is needed first: taking one from "likes" sends
// {"field": "likes", "by": -1}.
void RemoteDocumentStore::IncrementField(const DocumentReference& reference, std::string field,
                                         std::int64_t by, Completion onDone) {
    Change(reference,
           RemoteRequest::Make("POST", PathOf(reference) + "/increment",
                               nlohmann::json{{"field", std::move(field)}, {"by", by}}),
           std::move(onDone));
}

void RemoteDocumentStore::DeleteDocument(const DocumentReference& reference, Completion onDone) {
    Change(reference, RemoteRequest::Make("DELETE", PathOf(reference)), std::move(onDone));
}

void RemoteDocumentStore::RunQuery(const Query& query, CompletionOf<QuerySnapshot> onDone) {
    // The worker reads the answer; the snapshots, which refer to this store, are made on the
    // game's thread once it is known that the store is still there.
    using Found = std::vector<std::pair<std::string, nlohmann::json>>;
    using Result = ServiceResultOf<Found>;
    RemoteConnection* remote = connection.get();
    // Copied for the completion, which runs when the caller's query may no longer exist.
    const std::string collection = query.Request().collection;
    connection->Run<Result>(
        [remote, request = query.Request()] {
            const RemoteResponse response = remote->Call(
                RemoteRequest::Make("POST", "/v1/query", WireFormat::FromQuery(request)));
            if (!response.Succeeded()) {
                return Failed<Result>(response);
            }
            const nlohmann::json& body = response.body;
            if (!body.is_object() || !body.contains("documents") || !body["documents"].is_array()) {
                return Result::Failure(Malformed(*remote, "a query of " + request.collection));
            }
            Found found;
            for (const nlohmann::json& document : body["documents"]) {
                // One malformed entry fails the whole query, so the caller does not take a
                // shortened list for the full result.
                if (!document.is_object() || !document.contains("id") ||
                    !document["id"].is_string() || !document.contains("data") ||
                    !document["data"].is_object()) {
                    return Result::Failure(Malformed(*remote, "a query of " + request.collection));
                }
                found.emplace_back(document["id"].get<std::string>(), document["data"]);
            }
            return Result::Success(std::move(found));
        },
        life.Guard<Result>([this, collection, onDone = std::move(onDone)](const Result& result) {
            // The guard is given this lambda, which is never empty, so an empty `onDone` has to be
            // caught here.
            if (!onDone) {
                return;
            }
            if (!result.IsSucceeded()) {
                // The result changes its type from raw pairs to snapshots, so cancellation and
                // failure are carried over by hand, and kept apart.
                onDone(result.IsCancelled()
                           ? ServiceResultOf<QuerySnapshot>::Cancelled()
                           : ServiceResultOf<QuerySnapshot>::Failure(result.Error()));
                return;
            }
            std::vector<DocumentSnapshot> documents;
            for (const auto& [id, data] : result.Value()) {
                documents.emplace_back(DocumentReference(*this, collection, id), true, data);
            }
            onDone(ServiceResultOf<QuerySnapshot>::Success(QuerySnapshot(std::move(documents))));
        }));
}

void RemoteDocumentStore::RunCount(const Query& query, CompletionOf<std::int64_t> onDone) {
    using Result = ServiceResultOf<std::int64_t>;
    RemoteConnection* remote = connection.get();
    connection->Run<Result>(
        [remote, request = query.Request()] {
            const RemoteResponse response = remote->Call(
                RemoteRequest::Make("POST", "/v1/count", WireFormat::FromQuery(request)));
            if (!response.Succeeded()) {
                return Failed<Result>(response);
            }
            const nlohmann::json& body = response.body;
            // Only a JSON integer passes: 3 is taken, while 3.0 and "3" are malformed. Without
            // this test get would quietly cut a fraction off.
            if (!body.is_object() || !body.contains("count") ||
                !body["count"].is_number_integer()) {
                return Result::Failure(Malformed(*remote, "a count of " + request.collection));
            }
            return Result::Success(body["count"].get<std::int64_t>());
        },
        life.Guard<Result>(std::move(onDone)));
}

void RemoteDocumentStore::PublishLevel(nlohmann::json level, CompletionOf<std::int64_t> onDone) {
    using Result = ServiceResultOf<std::int64_t>;
    RemoteConnection* remote = connection.get();
    connection->Run<Result>(
        [remote, level = std::move(level)]() mutable {
            const RemoteResponse response =
                remote->Call(RemoteRequest::Make("POST", "/v1/levels/publish", std::move(level)));
            if (!response.Succeeded()) {
                return Failed<Result>(response);
            }
            const nlohmann::json& body = response.body;
            // The number handed to the caller is the "id" of the answer, held to the same integer
            // rule as a count.
            if (!body.is_object() || !body.contains("id") || !body["id"].is_number_integer()) {
                return Result::Failure(Malformed(*remote, "a publication"));
            }
            return Result::Success(body["id"].get<std::int64_t>());
        },
        life.Guard<Result>(std::move(onDone)));
}

void RemoteDocumentStore::Change(const DocumentReference& reference, RemoteRequest request,
                                 Completion onDone) {
    RemoteConnection* remote = connection.get();
    connection->Run<ServiceResult>(
        [remote, reference, request = std::move(request)] {
            // The callers have built the path already, even for an empty name. Testing here,
            // before Call, means that such a request is dropped without reaching the server.
            if (auto refusal = Unaddressable(reference)) {
                return ServiceResult::Failure(*refusal);
            }
            const RemoteResponse response = remote->Call(request);
            return response.Succeeded() ? ServiceResult::Success()
                                        : Failed<ServiceResult>(response);
        },
        life.Guard<ServiceResult>(std::move(onDone)));
}

}  // namespace services
