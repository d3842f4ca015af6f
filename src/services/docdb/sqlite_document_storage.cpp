/*
 * Stores JSON documents as text in one SQLite table and reads, changes, searches and counts them.
 * Calls for a single document pass the DocumentRules checks first and then reach the table mostly
 * through the private Read, ReadText and Write, while searches take their SQL and parameters from
 * DocumentQuerySql. Changes that depend on the old content read and write inside one transaction.
 * Statements are borrowed by reference from the shared connection, so each use has to run to its
 * end or be reset.
 */
#include "services/docdb/sqlite_document_storage.h"

#include <limits>
#include <utility>

#include "services/docdb/document_query_sql.h"
#include "services/docdb/document_rules.h"

namespace services {

namespace {

// The composite key allows the same id in different collections and is the conflict target of the
// upsert in Write. WITHOUT ROWID keeps the rows in the key's own tree, so finding a document takes
// one search.
constexpr const char* TABLE_SCHEMA =
    "CREATE TABLE IF NOT EXISTS documents ("
    " collection TEXT NOT NULL,"
    " id TEXT NOT NULL,"
    " data TEXT NOT NULL,"
    " PRIMARY KEY (collection, id)"
    ") WITHOUT ROWID;";

// Chooses the SQLite type from the JSON type. The unsigned test must come before the integer test,
// because is_number_integer is also true for unsigned values.
void Bind(SqliteStatement& statement, int index, const nlohmann::json& value) {
    if (value.is_string()) {
        statement.BindText(index, value.get_ref<const std::string&>());
    } else if (value.is_boolean()) {
        // SQLite has no boolean type, so true and false are bound as 1 and 0.
        statement.BindInt64(index, value.get<bool>() ? 1 : 0);
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
        // SQLite integers are signed 64-bit. 9223372036854775808 is one past their maximum and
        // would turn negative as an int64, so it is bound as a double.
        statement.BindDouble(index, value.get<double>());
    } else if (value.is_number_integer()) {
        statement.BindInt64(index, value.get<std::int64_t>());
    } else if (value.is_number()) {
        statement.BindDouble(index, value.get<double>());
    } else {
        // Null ends up here, and so would an array or an object.
        statement.BindNull(index);
    }
}

// Binds the parameters in list order; SQLite numbers them from 1, hence i + 1. The statement is
// returned before its first step, and stepping or resetting it is left to the caller.
SqliteStatement& Prepared(SqliteDatabase& database, const DocumentQuerySql& query) {
    SqliteStatement& statement = database.Statement(query.Sql());
    for (size_t i = 0; i < query.Parameters().size(); ++i) {
        Bind(statement, static_cast<int>(i + 1), query.Parameters()[i]);
    }
    return statement;
}

// Turns a parse failure into a StorageError marked Corrupt; the collection and id serve only to
// name the document in the message.
nlohmann::json Parse(const std::string& text, const std::string& collection,
                     const std::string& id) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw StorageError(StorageErrorCode::Corrupt,
                           "The stored document \"" + id + "\" of \"" + collection +
                               "\" is not valid JSON; the database is damaged.");
    }
}

}  // namespace

SqliteDocumentStorage::SqliteDocumentStorage(std::filesystem::path file,
                                             SqliteDatabase::Options options)
    : database(std::move(file), options) {
    // Table and indexes are created in one transaction, so a failure does not leave the table
    // without its indexes.
    database.Transaction([this] {
        database.Execute(TABLE_SCHEMA);
        database.Execute(DocumentQuerySql::IndexSchema());
    });
}

std::optional<nlohmann::json> SqliteDocumentStorage::Get(const std::string& collection,
                                                         const std::string& id) {
    DocumentRules::RequireName(collection, id);
    return Read(collection, id);
}

std::optional<std::string> SqliteDocumentStorage::GetText(const std::string& collection,
                                                          const std::string& id) {
    DocumentRules::RequireName(collection, id);
    return ReadText(collection, id);
}

void SqliteDocumentStorage::Set(const std::string& collection, const std::string& id,
                                const nlohmann::json& data) {
    DocumentRules::RequireName(collection, id);
    Write(collection, id, data);
}

void SqliteDocumentStorage::Update(const std::string& collection, const std::string& id,
                                   const std::string& field, const nlohmann::json& value) {
    DocumentRules::RequireName(collection, id);
    DocumentRules::RequireField(field);
    // Reading, merging and writing share one transaction, so a throw from any step leaves the
    // stored document unchanged.
    database.Transaction([&] {
        std::optional<nlohmann::json> data = Read(collection, id);
        if (!data) {
            // The code below dereferences data, so it relies on this call not returning.
            DocumentRules::ThrowMissing(collection, id);
        }
        (*data)[field] = value;
        Write(collection, id, *data);
    });
}

nlohmann::json SqliteDocumentStorage::Increment(const std::string& collection,
                                                const std::string& id, const std::string& field,
                                                std::int64_t by) {
    DocumentRules::RequireName(collection, id);
    DocumentRules::RequireField(field);
    // Declared outside the lambda so that the new value can be returned once the transaction is
    // over.
    nlohmann::json result;
    database.Transaction([&] {
        std::optional<nlohmann::json> data = Read(collection, id);
        if (!data) {
            DocumentRules::ThrowMissing(collection, id);
        }
        const auto it = data->find(field);
        // This start value stands when the field is missing or not a number; the branches below
        // replace it for numeric fields.
        result = by;
        if (it != data->end() && it->is_number_float()) {
            // A floating-point counter stays floating-point: 2.5 increased by 3 becomes 5.5.
            result = it->get<double>() + static_cast<double>(by);
        } else if (it != data->end() && it->is_number_integer()) {
            std::int64_t sum = 0;
            // Non-negative integers are parsed as unsigned, so a stored value may exceed the
            // signed range. Without this test 18446744073709551615 would be read as -1 and added
            // to without complaint.
            const bool tooLarge =
                it->is_number_unsigned() &&
                it->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
            // The builtin reports overflow instead of running into undefined behaviour:
            // 9223372036854775807 plus 1 is refused, and the throw abandons the transaction before
            // Write.
            if (tooLarge || __builtin_add_overflow(it->get<std::int64_t>(), by, &sum)) {
                StorageError::ThrowInvalid("The counter \"" + field + "\" of \"" + id +
                                           "\" would overflow.");
            }
            result = sum;
        }
        (*data)[field] = result;
        Write(collection, id, *data);
    });
    return result;
}

void SqliteDocumentStorage::Delete(const std::string& collection, const std::string& id) {
    DocumentRules::RequireName(collection, id);
    SqliteStatement& statement =
        database.Statement("DELETE FROM documents WHERE collection = ?1 AND id = ?2");
    statement.BindText(1, collection).BindText(2, id).Run();
}

std::vector<SqliteDocumentStorage::StoredDocument> SqliteDocumentStorage::Query(
    const QueryRequest& request) {
    const DocumentQuerySql query = DocumentQuerySql::Select(request);
    SqliteStatement& statement = Prepared(database, query);
    // Rows are copied out as text first and parsed only when stepping has ended, so a damaged
    // document cannot throw while the statement still stands on a row.
    std::vector<std::pair<std::string, std::string>> rows;
    while (statement.Step()) {
        rows.emplace_back(statement.ColumnText(0), statement.ColumnText(1));
    }
    std::vector<StoredDocument> found;
    found.reserve(rows.size());
    for (auto& [id, text] : rows) {
        // Parse needs the id for its error message, so it must run before the id is moved into the
        // result.
        nlohmann::json data = Parse(text, request.collection, id);
        found.push_back({std::move(id), std::move(data)});
    }
    return found;
}

std::int64_t SqliteDocumentStorage::Count(const QueryRequest& request) {
    const DocumentQuerySql query = DocumentQuerySql::Count(request);
    SqliteStatement& statement = Prepared(database, query);
    const std::int64_t count = statement.Step() ? statement.ColumnInt64(0) : 0;
    statement.Reset();  // a statement left on a row would keep its read snapshot open
    return count;
}

void SqliteDocumentStorage::Transaction(const std::function<void()>& body) {
    database.Transaction(body);
}

std::optional<nlohmann::json> SqliteDocumentStorage::Read(const std::string& collection,
                                                          const std::string& id) {
    const auto text = ReadText(collection, id);
    if (!text) {
        return std::nullopt;
    }
    // The stored text is parsed afresh on each read, so damage to a document shows up here as a
    // Corrupt error.
    return Parse(*text, collection, id);
}

std::optional<std::string> SqliteDocumentStorage::ReadText(const std::string& collection,
                                                           const std::string& id) {
    SqliteStatement& statement =
        database.Statement("SELECT data FROM documents WHERE collection = ?1 AND id = ?2");
    statement.BindText(1, collection).BindText(2, id);
    if (!statement.Step()) {
        return std::nullopt;
    }
    // The text is copied into a string before Reset, which ends the row it comes from.
    std::string text = statement.ColumnText(0);
    statement.Reset();  // a statement left on a row would keep its read snapshot open
    return text;
}

void SqliteDocumentStorage::Write(const std::string& collection, const std::string& id,
                                  const nlohmann::json& data) {
    // Update and Increment index the stored value by field name, which works only on an object, so
    // nothing else is let into the table.
    if (!data.is_object()) {
        StorageError::ThrowInvalid("The document \"" + id + "\" of \"" + collection +
                                   "\" must be a JSON object; it was " + data.type_name() + ".");
    }
    std::string text;
    try {
        // By default dump throws on invalid UTF-8, so such text is refused before any SQL runs.
        text = data.dump();
    } catch (const nlohmann::json::exception&) {
        StorageError::ThrowInvalid("The document \"" + id + "\" of \"" + collection +
                                   "\" holds text that is not valid UTF-8.");
    }
    // One statement covers both insert and replace: when the key exists, excluded.data is the new
    // text that could not be inserted, and it overwrites the old.
    SqliteStatement& statement = database.Statement(
        "INSERT INTO documents (collection, id, data) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (collection, id) DO UPDATE SET data = excluded.data");
    statement.BindText(1, collection).BindText(2, id).BindText(3, text).Run();
}

}  // namespace services
