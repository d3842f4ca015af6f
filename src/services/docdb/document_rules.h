#pragma once

#include <string>

#include "services/common/storage_error.h"

namespace services {

/// The checks every document storage makes before it touches a document (the game's SQLite
/// storage and the server's PostgreSQL one answer alike). Refusals throw StorageError.
class DocumentRules {
public:
    /// Refuses an empty collection name or document id (InvalidArgument).
    static void RequireName(const std::string& collection, const std::string& id) {
        if (collection.empty()) {
            StorageError::ThrowInvalid("A document needs a collection name.");
        }
        if (id.empty()) {
            StorageError::ThrowInvalid("A document of \"" + collection + "\" needs an id.");
        }
    }
    /// Refuses an empty field name (InvalidArgument).
    static void RequireField(const std::string& field) {
        if (field.empty()) {
            StorageError::ThrowInvalid("A field name must not be empty.");
        }
    }
    /// Throws NotFound for a change of document `id` of `collection`, which does not exist.
    [[noreturn]] static void ThrowMissing(const std::string& collection, const std::string& id) {
        throw StorageError(StorageErrorCode::NotFound, "There is no document \"" + id + "\" in \"" +
                                                           collection + "\" to change.");
    }
};

}  // namespace services
