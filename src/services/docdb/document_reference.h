#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "services/common/service_result.h"

namespace services {

class DocumentStore;
class DocumentSnapshot;

/// Names one document: its collection and id in a DocumentStore. Making a reference reads
/// nothing; its operations ask the store, and each completion action (may be empty) runs later
/// on the game's thread, never inside the call. A reference is a small value; the store must
/// outlive it. (Include "services/docdb/document_store.h" to use snapshots.)
class DocumentReference {
public:
    /// The reference to document `id` of `collection` in `store`.
    DocumentReference(DocumentStore& store, std::string collection, std::string id);

    /// The document's id ("12" for level 12).
    const std::string& Id() const { return id; }
    /// The name of its collection ("levels").
    const std::string& CollectionId() const { return collection; }
    /// "collection/id".
    std::string Path() const { return collection + "/" + id; }
    /// The store it belongs to.
    DocumentStore& Store() const { return *store; }

    /// Reads the document; the snapshot tells whether it exists.
    void Get(CompletionOf<DocumentSnapshot> onDone = {}) const;
    /// Writes the document whole (overwrite, no merge) from `record`: a JSON object, or any type
    /// with a nlohmann to_json that makes one.
    template <class T>
    void Set(const T& record, Completion onDone = {}) const {
        SetJson(nlohmann::json(record), std::move(onDone));
    }
    /// Sets one top-level field of the existing document, keeping the others; fails with the
    /// storage code NotFound when the document does not exist.
    void Update(const std::string& field, nlohmann::json value, Completion onDone = {}) const;
    /// Adds `by` to the number in `field` in one atomic step (two players finishing the same
    /// level at once both count); a missing field starts from 0. NotFound without a document.
    void Increment(const std::string& field, std::int64_t by, Completion onDone = {}) const;
    /// Removes the document (succeeds also when there is none).
    void Delete(Completion onDone = {}) const;

    /// Same store, collection and id.
    friend bool operator==(const DocumentReference& a, const DocumentReference& b) {
        return a.store == b.store && a.collection == b.collection && a.id == b.id;
    }

private:
    void SetJson(nlohmann::json data, Completion onDone) const;

    DocumentStore* store;
    std::string collection;
    std::string id;
};

}  // namespace services
