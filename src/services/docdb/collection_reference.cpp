/*
 * Passes the store and name to the Query base; Document later combines both with an id.
 */
#include "services/docdb/collection_reference.h"

namespace services {

CollectionReference::CollectionReference(DocumentStore& store, std::string name)
    : Query(store, std::move(name)) {}

DocumentReference CollectionReference::Document(const std::string& id) const {
    return DocumentReference(*store, request.collection, id);
}

}  // namespace services
