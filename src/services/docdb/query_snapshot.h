#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "services/docdb/document_snapshot.h"

namespace services {

/// The documents a query found, in the query's order.
class QuerySnapshot {
public:
    /// A result holding `documents`.
    explicit QuerySnapshot(std::vector<DocumentSnapshot> documents)
        : documents(std::move(documents)) {}

    /// The documents, in order.
    const std::vector<DocumentSnapshot>& Documents() const { return documents; }
    /// How many were found.
    std::size_t Count() const { return documents.size(); }
    /// True when none was found.
    bool Empty() const { return documents.empty(); }
    /// The first document, for range-for.
    std::vector<DocumentSnapshot>::const_iterator begin() const { return documents.begin(); }
    /// Past the last document, for range-for.
    std::vector<DocumentSnapshot>::const_iterator end() const { return documents.end(); }

private:
    std::vector<DocumentSnapshot> documents;
};

}  // namespace services
