#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "services/common/default_instance_of.h"
#include "services/common/service_result.h"
#include "services/docdb/collection_reference.h"
#include "services/docdb/document_reference.h"
#include "services/docdb/document_snapshot.h"
#include "services/docdb/query.h"
#include "services/docdb/query_snapshot.h"

namespace services {

/// The hosted document database as the game sees it: collections of JSON documents by id,
/// reached through `Collection(name).Document(id)` and queries. Every operation is
/// asynchronous; its completion action (may be empty) runs on the game's thread at the
/// dispatcher's fixed point of the frame, never inside the call. Results succeed, are
/// cancelled, or fail with a ServiceError (storage codes in StorageError::CodeOf).
///
/// The embedded implementation keeps the documents in the game's SQLite file; a remote one
/// speaks to the server. References and queries call the virtual operations below.
class DocumentStore {
public:
    virtual ~DocumentStore() = default;

    /// The collection `name` (nothing is read).
    CollectionReference Collection(const std::string& name) { return {*this, name}; }

    /// Reads one document.
    virtual void GetDocument(const DocumentReference& reference,
                             CompletionOf<DocumentSnapshot> onDone) = 0;
    /// Writes one document whole; `data` must be a JSON object.
    virtual void SetDocument(const DocumentReference& reference, nlohmann::json data,
                             Completion onDone) = 0;
    /// Sets one top-level field of an existing document.
    virtual void UpdateDocument(const DocumentReference& reference, std::string field,
                                nlohmann::json value, Completion onDone) = 0;
    /// Adds `by` to a numeric field of an existing document atomically.
    virtual void IncrementField(const DocumentReference& reference, std::string field,
                                std::int64_t by, Completion onDone) = 0;
    /// Removes one document.
    virtual void DeleteDocument(const DocumentReference& reference, Completion onDone) = 0;
    /// Runs a query.
    virtual void RunQuery(const Query& query, CompletionOf<QuerySnapshot> onDone) = 0;
    /// Counts what a query finds.
    virtual void RunCount(const Query& query, CompletionOf<std::int64_t> onDone) = 0;
    /// Publishes `level` (a level document) as a new level of "levels" under the next free
    /// number, picked and written in one step no other publisher can interleave: the number
    /// freed longest ago (its "deletedLevels" marker goes in the same step), else the count
    /// of levels plus one. The stored document's `id` is that number, which `onDone` gets.
    /// A refusal or failure writes nothing and keeps every marker.
    virtual void PublishLevel(nlohmann::json level, CompletionOf<std::int64_t> onDone) = 0;

    /// The store the game uses ("the default instance"), or null before one is set.
    static DocumentStore* DefaultInstance() { return DefaultInstanceOf<DocumentStore>::Get(); }
    /// Makes `store` the default instance (null clears it); the caller keeps ownership.
    static void SetDefaultInstance(DocumentStore* store) {
        DefaultInstanceOf<DocumentStore>::Set(store);
    }
};

}  // namespace services
