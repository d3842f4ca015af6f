#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/common/sqlite_database.h"
#include "services/docdb/query_request.h"

namespace services {

/// The document database on SQLite, synchronous: collections of JSON objects by id, in one
/// table of the game's database file. Collection names, ids and field names are kept and
/// matched literally (they are bound, never written into SQL). Every change is one
/// transaction, so a failure (a full disk, a database held by another program) leaves the
/// document as it was. Failures throw StorageError.
///
/// Used by the embedded document store on its worker thread, and by the server; it does not
/// depend on the engine. Not for use from two threads at once (open one per thread).
class SqliteDocumentStorage {
public:
    /// One document found by a query.
    struct StoredDocument {
        std::string id;       ///< the document's id
        nlohmann::json data;  ///< its fields
    };

    /// Opens (or creates) the database `file` and its documents table.
    explicit SqliteDocumentStorage(std::filesystem::path file,
                                   SqliteDatabase::Options options = {});

    /// The fields of document `id` of `collection`, or nothing when there is none.
    std::optional<nlohmann::json> Get(const std::string& collection, const std::string& id);
    /// The stored JSON text of document `id` (an object, as Set wrote it), or nothing.
    std::optional<std::string> GetText(const std::string& collection, const std::string& id);
    /// Writes document `id` whole (a JSON object), replacing any earlier one.
    void Set(const std::string& collection, const std::string& id, const nlohmann::json& data);
    /// Sets the top-level `field` of an existing document to `value`, keeping its other fields;
    /// NotFound when the document does not exist.
    void Update(const std::string& collection, const std::string& id, const std::string& field,
                const nlohmann::json& value);
    /// Adds `by` to the number in `field` as one atomic step, also against other connections
    /// (a missing or non-numeric field becomes `by`); returns the new value. NotFound when the
    /// document does not exist.
    nlohmann::json Increment(const std::string& collection, const std::string& id,
                             const std::string& field, std::int64_t by);
    /// Removes document `id`; nothing happens when there is none.
    void Delete(const std::string& collection, const std::string& id);
    /// The documents that match `request`, in its order.
    std::vector<StoredDocument> Query(const QueryRequest& request);
    /// How many documents match `request` (no more than its limit).
    std::int64_t Count(const QueryRequest& request);
    /// Runs `body` as one transaction: the changes it makes through this storage are all kept,
    /// or none when it throws.
    void Transaction(const std::function<void()>& body);

    /// The underlying connection.
    SqliteDatabase& Database() { return database; }

private:
    std::optional<nlohmann::json> Read(const std::string& collection, const std::string& id);
    std::optional<std::string> ReadText(const std::string& collection, const std::string& id);
    void Write(const std::string& collection, const std::string& id, const nlohmann::json& data);

    SqliteDatabase database;
};

}  // namespace services
