/*
 * Wraps one prepared SQLite statement from preparation to finalizing. A use binds values, calls
 * Step until it returns false (or Run), reads columns after each true, and then calls Reset,
 * because SQLite refuses new bindings on a statement that is still mid-run. Result codes other
 * than success go to the database's Fail, which throws.
 */
#include "services/common/sqlite_statement.h"

#include <sqlite3.h>

#include "services/common/sqlite_database.h"

namespace services {

SqliteStatement::SqliteStatement(SqliteDatabase& database, const std::string& sql)
    : database(database) {
    const int rc = sqlite3_prepare_v3(database.Handle(), sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // When this throws, the destructor does not run, but a failed prepare leaves `statement` null,
    // so nothing leaks.
    Check(rc);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view text) {
    Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

SqliteStatement& SqliteStatement::BindInt64(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
    Check(sqlite3_bind_double(statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    Check(sqlite3_bind_null(statement, index));
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // The message is copied first, since later calls on the connection can replace it; the reset
    // then ends the failed run.
    std::string detail = sqlite3_errmsg(database.Handle());
    sqlite3_reset(statement);
    database.Fail(rc, "", detail);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    // The result is ignored because it only repeats the last Step's error. Resetting alone would
    // keep the old bindings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    // The byte count is asked for after the text, so it measures the UTF-8 form; using it keeps
    // embedded zero bytes.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement, column);
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

void SqliteStatement::Check(int resultCode) const {
    if (resultCode != SQLITE_OK) {
        database.Fail(resultCode, "");
    }
}

}  // namespace services
