/*
 * Gives a missing document an empty object as its data, whatever JSON the caller passed.
 */
#include "services/docdb/document_snapshot.h"

namespace services {

DocumentSnapshot::DocumentSnapshot(DocumentReference reference, bool exists, nlohmann::json data)
    : reference(std::move(reference)),
      exists(exists),
      data(exists ? std::move(data) : nlohmann::json::object()) {}

}  // namespace services
