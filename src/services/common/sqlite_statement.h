#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace services {

class SqliteDatabase;

/// One prepared SQL statement of a SqliteDatabase. Every value reaches SQLite through a bound
/// parameter (indexes from 1); nothing the caller passes becomes SQL text. Failures throw
/// StorageError naming the database file.
class SqliteStatement {
public:
    /// Prepares `sql` (fixed text written in the code) on `database`.
    SqliteStatement(SqliteDatabase& database, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Binds text (copied) to parameter `index`.
    SqliteStatement& BindText(int index, std::string_view text);
    /// Binds a 64-bit integer to parameter `index`.
    SqliteStatement& BindInt64(int index, std::int64_t value);
    /// Binds a double to parameter `index`.
    SqliteStatement& BindDouble(int index, double value);
    /// Binds SQL NULL to parameter `index`.
    SqliteStatement& BindNull(int index);

    /// Runs the statement to its next row; true when a row is ready, false when it is done.
    bool Step();
    /// Runs the statement to its end, ignoring rows.
    void Run();
    /// Rewinds the statement and clears its bindings, ready for another use.
    void Reset();

    /// The text of column `column` (from 0) of the current row ("" for NULL).
    std::string ColumnText(int column) const;
    /// The integer of column `column` of the current row.
    std::int64_t ColumnInt64(int column) const;
    /// True when column `column` of the current row is NULL.
    bool ColumnIsNull(int column) const;

private:
    void Check(int resultCode) const;

    SqliteDatabase& database;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace services
