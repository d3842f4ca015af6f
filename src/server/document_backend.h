#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/docdb/import_bundled_levels.h"
#include "services/docdb/query_request.h"
#include "services/docdb/sqlite_document_storage.h"

namespace server {

/// The document collections of the server's store, synchronous, with the same results as the
/// game's embedded store: SQLite (the very storage the game embeds) or PostgreSQL. Failures
/// throw services::StorageError with the same codes. Not for use from two threads at once.
class DocumentBackend {
public:
    /// One document a query found.
    using StoredDocument = services::SqliteDocumentStorage::StoredDocument;

    virtual ~DocumentBackend() = default;

    /// The fields of document `id` of `collection`, or nothing.
    virtual std::optional<nlohmann::json> Get(const std::string& collection,
                                              const std::string& id) = 0;
    /// The fields of document `id` of `collection` as JSON text (an object), or nothing: what
    /// Get finds, for answering as it is.
    virtual std::optional<std::string> GetText(const std::string& collection,
                                               const std::string& id) {
        const auto data = Get(collection, id);
        return data ? std::optional<std::string>(data->dump()) : std::nullopt;
    }
    /// Writes the document whole (a JSON object).
    virtual void Set(const std::string& collection, const std::string& id,
                     const nlohmann::json& data) = 0;
    /// Sets one top-level field of an existing document (NotFound without one).
    virtual void Update(const std::string& collection, const std::string& id,
                        const std::string& field, const nlohmann::json& value) = 0;
    /// Adds `by` to a numeric field atomically; returns the new value (NotFound without one).
    virtual nlohmann::json Increment(const std::string& collection, const std::string& id,
                                     const std::string& field, std::int64_t by) = 0;
    /// Removes the document (nothing happens when there is none).
    virtual void Delete(const std::string& collection, const std::string& id) = 0;
    /// The documents matching `request`, in its order.
    virtual std::vector<StoredDocument> Query(const services::QueryRequest& request) = 0;
    /// How many documents match `request` (up to its limit).
    virtual std::int64_t Count(const services::QueryRequest& request) = 0;
    /// Runs `body` as one transaction: all its changes are kept or none. What it reads under
    /// a Lock stays as read until it ends for every transaction that takes the same lock.
    virtual void Transaction(const std::function<void()>& body) = 0;
    /// Inside Transaction: waits until no other transaction holds the lock `name` and holds
    /// it to the end of this one. Transactions that read, check and write the same documents
    /// take the same name first, so they never interleave; others run side by side. (On
    /// SQLite every transaction already holds the store's one write lock.)
    virtual void Lock(const std::string& name) = 0;
    /// Fills an empty store with the bundled levels of `contentLevelsDir`, as the game's
    /// embedded store does; a store that holds levels is left alone.
    virtual services::BundledLevelsImport ImportBundledLevels(
        const std::filesystem::path& contentLevelsDir) = 0;
    /// Answers when the store answers (throws StorageError otherwise).
    virtual void Ping() = 0;
};

}  // namespace server
