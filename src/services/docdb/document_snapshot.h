#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "services/docdb/document_reference.h"

namespace services {

/// One document as it was read: whether it exists, its id and reference, and its fields.
class DocumentSnapshot {
public:
    /// A snapshot of `reference`; `exists` false means there was no such document (`data` is
    /// then an empty object).
    DocumentSnapshot(DocumentReference reference, bool exists, nlohmann::json data);

    /// True when the document existed.
    bool Exists() const { return exists; }
    /// The document's id.
    const std::string& Id() const { return reference.Id(); }
    /// The document's reference.
    const DocumentReference& Reference() const { return reference; }
    /// The document's fields (an empty object when it did not exist).
    const nlohmann::json& Data() const { return data; }
    /// The document read into a record through its nlohmann from_json (fields the document
    /// lacks keep the record's defaults, as the record's reader decides); a new T{} when the
    /// document did not exist. Throws whatever the record's reader throws for bad data.
    template <class T>
    T ConvertTo() const {
        if (!exists) {
            return T{};
        }
        return data.get<T>();
    }

private:
    DocumentReference reference;
    bool exists;
    nlohmann::json data;
};

}  // namespace services
