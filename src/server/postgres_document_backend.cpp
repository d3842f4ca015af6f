/*
 * Keeps each document as one PostgreSQL row holding it twice: as JSONB in `data`, which queries
 * and field changes work on, and as text in `body`, which reads return as it is. A whole write
 * fills both; a field change edits `data` and sets `body` to NULL, so the next read makes the text
 * again. Get goes through GetText, which pairs TextRead with TextOf. The statements run on the
 * caller's session and so join whatever transaction is open on it.
 */
#include "server/postgres_document_backend.h"

#include <unistd.h>

#include <atomic>

#include "server/postgres_query_sql.h"
#include "services/common/storage_error.h"
#include "services/docdb/document_rules.h"
#include "services/docdb/sqlite_document_storage.h"

namespace server {

namespace {

using services::StorageError;
using services::StorageErrorCode;

// The JSON text of a value to store; refuses what is not valid UTF-8.
std::string Stored(const nlohmann::json& value, const std::string& collection,
                   const std::string& id) {
    // dump() throws on invalid UTF-8 under its default strict handling. ThrowInvalid must not
    // return, since no value follows it.
    try {
        return value.dump();
    } catch (const nlohmann::json::exception&) {
        StorageError::ThrowInvalid("The document \"" + id + "\" of \"" + collection +
                                   "\" holds text that is not valid UTF-8.");
    }
}

nlohmann::json Parsed(const std::string& text, const std::string& collection,
                      const std::string& id) {
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        throw StorageError(StorageErrorCode::Corrupt, "The stored document \"" + id + "\" of \"" +
                                                          collection + "\" is not valid JSON.");
    }
    return data;
}

bool HasDocuments(PostgresDocumentBackend& backend, const char* collection) {
    services::QueryRequest any;
    any.collection = collection;
    // Count works on the limited selection, so it gives 0 or 1 however large the collection is.
    any.limit = 1;
    return backend.Count(any) > 0;
}

}  // namespace

PostgresDocumentBackend::PostgresDocumentBackend(PostgresSqlSession& session) : session(session) {
    // The schema runs at every start. The store-wide lock makes servers starting together take
    // turns, and the single transaction means a failing statement leaves no half-made schema.
    session.ExclusiveTransaction([&] {
        for (const std::string& statement : PostgresQuerySql::Schema()) {
            session.Execute(statement, {});
        }
    });
}

std::optional<nlohmann::json> PostgresDocumentBackend::Get(const std::string& collection,
                                                           const std::string& id) {
    const auto text = GetText(collection, id);
    if (!text) {
        return std::nullopt;
    }
    return Parsed(*text, collection, id);
}

std::optional<std::string> PostgresDocumentBackend::GetText(const std::string& collection,
                                                            const std::string& id) {
    const SqlStatement read = TextRead(collection, id);
    const auto rows = session.Query(read.sql, read.parameters, read.columns);
    if (rows.empty()) {
        return std::nullopt;
    }
    return TextOf(rows.front(), collection, id);
}

SqlStatement PostgresDocumentBackend::TextRead(const std::string& collection,
                                               const std::string& id) {
    services::DocumentRules::RequireName(collection, id);
    // The second column is filled only when `body` is NULL, so the document is not sent twice.
    // TextOf relies on this column order, and the closing 2 is the number of columns to read.
    return {
        "SELECT body, CASE WHEN body IS NULL THEN data::text END FROM documents "
        "WHERE collection = ?1 AND id = ?2",
        {collection, id},
        2};
}

std::string PostgresDocumentBackend::TextOf(const SqlRow& row, const std::string& collection,
                                            const std::string& id) {
    // JSONB does not keep the written text: PostgreSQL prints `{"b": 1, "aa": 2}`, shorter keys
    // first and with spaces, where parsing and dumping gives `{"aa":2,"b":1}`.
    if (!row.IsNull(0)) {
        return row.Text(0);
    }
    // Changed field by field since it was written whole: the embedded store's text of it.
    return Stored(Parsed(row.Text(1), collection, id), collection, id);
}

void PostgresDocumentBackend::Set(const std::string& collection, const std::string& id,
                                  const nlohmann::json& data) {
    services::DocumentRules::RequireName(collection, id);
    if (!data.is_object()) {
        StorageError::ThrowInvalid("The document \"" + id + "\" of \"" + collection +
                                   "\" must be a JSON object; it was " + data.type_name() + ".");
    }
    // Both columns come from the same parameter, so they agree. The conflict branch must replace
    // both: an old `body` left in place would be what the next read returns.
    session.Execute(
        "INSERT INTO documents (collection, id, data, body) VALUES (?1, ?2, ?3::text::jsonb, "
        "?3::text) "
        "ON CONFLICT (collection, id) DO UPDATE SET data = excluded.data, body = excluded.body",
        {collection, id, Stored(data, collection, id)});
}

void PostgresDocumentBackend::Update(const std::string& collection, const std::string& id,
                                     const std::string& field, const nlohmann::json& value) {
    services::DocumentRules::RequireName(collection, id);
    services::DocumentRules::RequireField(field);
    // One statement reads and writes, so concurrent changes of different fields do not overwrite
    // each other. The path has one element, so only a top-level field is set, and it is created
    // when missing.
    const std::int64_t changed = session.Execute(
        "UPDATE documents SET data = jsonb_set(data, ARRAY[?3::text], ?4::jsonb, true), "
        "body = NULL "
        "WHERE collection = ?1 AND id = ?2",
        {collection, id, field, Stored(value, collection, id)});
    if (changed == 0) {
        services::DocumentRules::ThrowMissing(collection, id);
    }
}

// The database does the sum, so concurrent increments add up. With `by` 2, a stored 40 becomes 42,
// 1.5 becomes 3.5, and a string or a missing field becomes 2. A stored 9223372036854775807 with
// `by` 1 fails the WHERE test, so no row changes.
nlohmann::json PostgresDocumentBackend::Increment(const std::string& collection,
                                                  const std::string& id, const std::string& field,
                                                  std::int64_t by) {
    services::DocumentRules::RequireName(collection, id);
    services::DocumentRules::RequireField(field);
    // A number (whole or not) is raised as stored; anything else becomes `by`. The sum of two
    // whole numbers must stay within 64 bits, as in the embedded store.
    const auto rows = session.Query(
        "UPDATE documents SET data = jsonb_set(data, ARRAY[?3::text], "
        "CASE WHEN jsonb_typeof(data->(?3::text)) = 'number' "
        "THEN to_jsonb((data->>(?3::text))::numeric + ?4::bigint) "
        "ELSE to_jsonb(?4::bigint) END, true), body = NULL "
        // COALESCE: a missing field makes the test NULL, which must not refuse the increment
        "WHERE collection = ?1 AND id = ?2 AND NOT COALESCE(jsonb_typeof(data->(?3::text)) = "
        "'number' AND scale((data->>(?3::text))::numeric) = 0 AND "
        "abs((data->>(?3::text))::numeric + ?4::bigint) > 9223372036854775807, false) "
        "RETURNING (data->(?3::text))::text",
        {collection, id, field, by}, 1);
    // No row means either a missing document or a refused sum; reading the document tells the two
    // apart.
    if (rows.empty()) {
        if (!Get(collection, id)) {
            services::DocumentRules::ThrowMissing(collection, id);
        }
        StorageError::ThrowInvalid("The counter \"" + field + "\" of \"" + id +
                                   "\" would overflow.");
    }
    return Parsed(rows.front().Text(0), collection, id);
}

void PostgresDocumentBackend::Delete(const std::string& collection, const std::string& id) {
    services::DocumentRules::RequireName(collection, id);
    session.Execute("DELETE FROM documents WHERE collection = ?1 AND id = ?2", {collection, id});
}

std::vector<DocumentBackend::StoredDocument> PostgresDocumentBackend::Query(
    const services::QueryRequest& request) {
    const PostgresQuerySql query = PostgresQuerySql::Select(request);
    std::vector<StoredDocument> found;
    for (const SqlRow& row : session.Query(query.Sql(), query.Parameters(), 2)) {
        found.push_back({row.Text(0), Parsed(row.Text(1), request.collection, row.Text(0))});
    }
    return found;
}

std::int64_t PostgresDocumentBackend::Count(const services::QueryRequest& request) {
    const PostgresQuerySql query = PostgresQuerySql::Count(request);
    const auto rows = session.Query(query.Sql(), query.Parameters(), 1);
    // The limit applies before counting: 25 matches with a limit of 10 give 10.
    return rows.empty() ? 0 : rows.front().Int(0);
}

void PostgresDocumentBackend::Transaction(const std::function<void()>& body) {
    session.Transaction(body);
}

void PostgresDocumentBackend::Lock(const std::string& name) {
    session.Lock(name);
}

services::BundledLevelsImport PostgresDocumentBackend::ImportBundledLevels(
    const std::filesystem::path& contentLevelsDir) {
    services::BundledLevelsImport report;
    // Two servers starting on one empty database import once: the second waits and finds
    // the levels there.
    session.ExclusiveTransaction([&] {
        // A document in either collection counts as imported. The return leaves only the lambda,
        // so the transaction still commits and the report goes back marked as skipped.
        if (HasDocuments(*this, "levels") || HasDocuments(*this, "trainingLevels")) {
            report.skipped = true;
            return;
        }
        // The embedded store's own import, into a scratch file, then carried over whole.
        static std::atomic<int> counter{0};
        // The process id keeps servers on one machine apart, and the counter keeps calls within
        // one process apart.
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() /
            ("quorvell-server-import-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter.fetch_add(1)) + ".db");
        // Declared before `storage`, so it is destroyed after it, once the database is closed, and
        // also when the import throws. The suffixes cover SQLite's write-ahead log and
        // shared-memory files; errors are dropped because a destructor must not throw.
        struct Cleanup {
            std::filesystem::path file;
            ~Cleanup() {
                std::error_code ignored;
                for (const char* suffix : {"", "-wal", "-shm"}) {
                    std::filesystem::remove(file.string() + suffix, ignored);
                }
            }
        } cleanup{scratch};
        services::SqliteDocumentStorage storage(scratch);
        report = services::ImportBundledLevels(storage, contentLevelsDir);
        for (const char* collection : {"levels", "trainingLevels"}) {
            services::QueryRequest all;
            all.collection = collection;
            for (const auto& document : storage.Query(all)) {
                // Set joins the open transaction, so a failure at any document undoes those
                // already copied and a later start can import again.
                Set(collection, document.id, document.data);
            }
        }
    });
    return report;
}

void PostgresDocumentBackend::Ping() {
    // Throws StorageError when the database does not answer; outside a transaction the session
    // first replaces a connection it knows is lost.
    session.Query("SELECT 1", {}, 1);
}

}  // namespace server
