/*
 * Forwards each operation of a reference to its DocumentStore, passing the reference itself so the
 * store knows which document is meant. Nothing is returned here; the completion action is moved on
 * to the store with the request.
 */
#include "services/docdb/document_reference.h"

#include "services/docdb/document_store.h"

namespace services {

// The store is kept as a pointer, which leaves references assignable; it is not owned, and
// equality compares its address.
DocumentReference::DocumentReference(DocumentStore& store, std::string collection, std::string id)
    : store(&store), collection(std::move(collection)), id(std::move(id)) {}

void DocumentReference::Get(CompletionOf<DocumentSnapshot> onDone) const {
    store->GetDocument(*this, std::move(onDone));
}

void DocumentReference::SetJson(nlohmann::json data, Completion onDone) const {
    store->SetDocument(*this, std::move(data), std::move(onDone));
}

void DocumentReference::Update(const std::string& field, nlohmann::json value,
                               Completion onDone) const {
    store->UpdateDocument(*this, field, std::move(value), std::move(onDone));
}

void DocumentReference::Increment(const std::string& field, std::int64_t by,
                                  Completion onDone) const {
    store->IncrementField(*this, field, by, std::move(onDone));
}

void DocumentReference::Delete(Completion onDone) const {
    store->DeleteDocument(*this, std::move(onDone));
}

}  // namespace services
