#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "services/common/sqlite_statement.h"
#include "services/common/storage_error.h"

struct sqlite3;

namespace services {

/// One connection to the game's SQLite database file, shared by the document storage and the
/// account storage (each on a connection of its own). Opening checks the file, then switches
/// it to write-ahead logging, so readers never wait for a writer and several connections (two
/// stores, or the game and the server) can use the file at once; a writer waits for another
/// up to the busy timeout. A damaged file, or one that is no database, is reported and left
/// exactly as it is: it is never rewritten, truncated or removed.
///
/// Not for use from two threads at once; each service gives its connection one worker thread.
/// This layer does not depend on the engine (the server links it on its own).
class SqliteDatabase {
public:
    /// How the connection behaves.
    struct Options {
        std::chrono::milliseconds busyTimeout{5000};  ///< longest wait for another writer
        bool verifyOnOpen = true;                     ///< run SQLite's quick check when opening
    };

    /// The database's file name in the data folder: "quorvell.db".
    static constexpr const char* DEFAULT_FILE_NAME = "quorvell.db";

    /// Opens (or creates) `file`, creating its folder if needed; throws StorageError naming the
    /// file when it cannot be opened or is damaged (the file is then kept untouched).
    SqliteDatabase(std::filesystem::path file, Options options);
    /// Opens `file` with the default options.
    explicit SqliteDatabase(std::filesystem::path file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// The database file.
    const std::filesystem::path& File() const { return file; }
    /// The SQLite connection (for the statements of this layer).
    sqlite3* Handle() const { return connection; }

    /// Runs fixed SQL text without parameters (schema, pragmas); never pass it outside input.
    void Execute(const char* sql);
    /// The prepared statement for the fixed text `sql`, kept for reuse, reset and unbound.
    SqliteStatement& Statement(const std::string& sql);
    /// Runs `body` in one transaction: all its changes are written, or none when it throws
    /// (the exception is passed on). Takes the write lock at once; nests as a savepoint.
    void Transaction(const std::function<void()>& body);

    /// The number of rows the last INSERT, UPDATE or DELETE changed.
    int Changes() const;

    /// Throws the StorageError for SQLite result `resultCode` met while trying to `doing` the
    /// database ("open", "use"; "" for what the connection is doing now); `detail` replaces
    /// SQLite's own message when given.
    [[noreturn]] void Fail(int resultCode, const std::string& doing,
                           const std::string& detail = "") const;

private:
    void Open();
    void Verify();
    // Runs `sql`; its result code, and the reason in `detail` when it failed.
    int TryExecute(const char* sql, std::string& detail);
    // Puts the file in write-ahead-log mode, retrying for `patience` while it is busy.
    void SwitchToWriteAheadLog(std::chrono::milliseconds patience);
    void Close();

    std::filesystem::path file;
    Options options;
    sqlite3* connection = nullptr;
    const char* activity = "open";  // what a failure was trying to do, for its message
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements;
};

}  // namespace services
