#pragma once

#include <string>

#include "services/docdb/document_reference.h"
#include "services/docdb/query.h"

namespace services {

/// Names one collection of a DocumentStore; as a query it finds all of its documents.
class CollectionReference : public Query {
public:
    /// The collection `name` of `store`.
    CollectionReference(DocumentStore& store, std::string name);

    /// The reference to document `id` of this collection (nothing is read).
    DocumentReference Document(const std::string& id) const;
    /// The collection's name ("users").
    const std::string& Id() const { return request.collection; }
    /// The collection's path (its name).
    const std::string& Path() const { return request.collection; }
};

}  // namespace services
