#pragma once

#include "server/document_backend.h"
#include "server/postgres_sql_session.h"
#include "server/sql_row.h"

namespace server {

/// DocumentBackend on PostgreSQL: one table of JSONB documents, prepared statements only,
/// indexes for the leaderboard, the freed-number order and a player's level list. A
/// transaction locks only the names it is given (advisory locks of the transaction), so a
/// read-check-write never interleaves with another one on the same documents, also of another
/// server instance on the same database, while changes of other documents run alongside.
class PostgresDocumentBackend : public DocumentBackend {
public:
    /// The documents on `session` (kept by the caller); creates the table and indexes when
    /// missing.
    explicit PostgresDocumentBackend(PostgresSqlSession& session);

    /// Reads one document.
    std::optional<nlohmann::json> Get(const std::string& collection,
                                      const std::string& id) override;
    /// Reads one document's text as written whole (made again after a change of a field).
    std::optional<std::string> GetText(const std::string& collection,
                                       const std::string& id) override;
    /// Writes one document whole.
    void Set(const std::string& collection, const std::string& id,
             const nlohmann::json& data) override;
    /// Sets one field in one statement.
    void Update(const std::string& collection, const std::string& id, const std::string& field,
                const nlohmann::json& value) override;
    /// Adds to a counter in one statement.
    nlohmann::json Increment(const std::string& collection, const std::string& id,
                             const std::string& field, std::int64_t by) override;
    /// Removes one document.
    void Delete(const std::string& collection, const std::string& id) override;
    /// Runs a query.
    std::vector<StoredDocument> Query(const services::QueryRequest& request) override;
    /// Counts a query's documents.
    std::int64_t Count(const services::QueryRequest& request) override;
    /// BEGIN ... COMMIT.
    void Transaction(const std::function<void()>& body) override;
    /// An advisory lock of the transaction.
    void Lock(const std::string& name) override;
    /// The embedded store's import, carried over into PostgreSQL.
    services::BundledLevelsImport ImportBundledLevels(
        const std::filesystem::path& contentLevelsDir) override;
    /// A trivial read.
    void Ping() override;
    /// The statement GetText runs, for a batch (a row with the text when the document exists);
    /// throws StorageError for a name the store refuses.
    static SqlStatement TextRead(const std::string& collection, const std::string& id);
    /// The document's text from a row of TextRead: the same bytes the embedded store keeps.
    static std::string TextOf(const SqlRow& row, const std::string& collection,
                              const std::string& id);

private:
    PostgresSqlSession& session;
};

}  // namespace server
