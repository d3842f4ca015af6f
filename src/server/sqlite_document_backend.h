#pragma once

#include <filesystem>

#include <string>
#include <vector>

#include "server/document_backend.h"
#include "server/read_cache.h"
#include "services/docdb/sqlite_document_storage.h"

namespace server {

/// DocumentBackend on the game's own SQLite document storage (WAL). A transaction takes the
/// write lock at once, so a read-check-write within it is never interleaved with another
/// writer, also one of another server process on the same file.
class SqliteDocumentBackend : public DocumentBackend {
public:
    /// Opens (or creates) the database `file`; `cache` (may be null) is told each level
    /// written or removed, once committed.
    explicit SqliteDocumentBackend(std::filesystem::path file, ReadCache* cache = nullptr);

    /// Reads one document.
    std::optional<nlohmann::json> Get(const std::string& collection,
                                      const std::string& id) override;
    /// The stored text as it is, not parsed and written out again.
    std::optional<std::string> GetText(const std::string& collection,
                                       const std::string& id) override;
    /// Writes one document whole.
    void Set(const std::string& collection, const std::string& id,
             const nlohmann::json& data) override;
    /// Sets one field.
    void Update(const std::string& collection, const std::string& id, const std::string& field,
                const nlohmann::json& value) override;
    /// Adds to a counter.
    nlohmann::json Increment(const std::string& collection, const std::string& id,
                             const std::string& field, std::int64_t by) override;
    /// Removes one document.
    void Delete(const std::string& collection, const std::string& id) override;
    /// Runs a query.
    std::vector<StoredDocument> Query(const services::QueryRequest& request) override;
    /// Counts a query's documents.
    std::int64_t Count(const services::QueryRequest& request) override;
    /// BEGIN IMMEDIATE ... COMMIT.
    void Transaction(const std::function<void()>& body) override;
    /// Nothing to wait for: a transaction holds the file's one write lock (BEGIN IMMEDIATE).
    void Lock(const std::string&) override {}
    /// The embedded store's import.
    services::BundledLevelsImport ImportBundledLevels(
        const std::filesystem::path& contentLevelsDir) override;
    /// A trivial read.
    void Ping() override;

    /// The connection.
    services::SqliteDatabase& Database() { return storage.Database(); }

private:
    // Notes a change of document `id` of `collection`: a level is forgotten by the cache once
    // the change is committed (at once outside a transaction).
    void Changed(const std::string& collection, const std::string& id);
    void ForgetChanged();

    services::SqliteDocumentStorage storage;
    ReadCache* cache;
    bool inTransaction = false;
    std::vector<std::string> changedLevels;  // in the running transaction
};

}  // namespace server
