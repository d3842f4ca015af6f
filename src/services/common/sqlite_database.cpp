/*
 * Wraps one SQLite connection and turns its failures into StorageError with a reason and advice
 * for the player. Opening goes in a fixed order: folder, connection, timeout, optional check, then
 * the switch to write-ahead logging. Afterwards Execute, Statement and Transaction work on that
 * connection, and Close drops the cached statements before it. Errors raised in this code go
 * through Fail, apart from a folder that cannot be created.
 */
#include "services/common/sqlite_database.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <thread>

namespace services {

namespace {

StorageErrorCode CodeFor(int resultCode) {
    // Extended codes keep the basic code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StorageErrorCode::Busy;
        case SQLITE_FULL:
            return StorageErrorCode::Full;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StorageErrorCode::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StorageErrorCode::Corrupt;
        case SQLITE_CANTOPEN:
            return StorageErrorCode::CannotOpen;
        case SQLITE_IOERR:
            return StorageErrorCode::Io;
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
            return StorageErrorCode::InvalidArgument;
        default:
            return StorageErrorCode::Internal;
    }
}

const char* AdviceFor(StorageErrorCode code) {
    switch (code) {
        case StorageErrorCode::Busy:
            return "Another program (or another copy of the game) is using it; close it and "
                   "try again.";
        case StorageErrorCode::Full:
            return "The disk is full; free some space and try again.";
        case StorageErrorCode::ReadOnly:
            return "The file or its folder cannot be written; check their permissions.";
        case StorageErrorCode::Corrupt:
            return "The file is damaged; it was left unchanged so that it can be recovered. "
                   "Move it away (or restore a backup) and the game starts with a new one.";
        case StorageErrorCode::CannotOpen:
            return "Check that its folder exists and can be written.";
        case StorageErrorCode::Io:
            return "The system reported a disk error; check the disk.";
        default:
            return "";
    }
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file, Options options)
    : file(std::move(file)), options(options) {
    // A constructor that throws does not get its destructor run, so the raw connection has to be
    // closed here.
    try {
        Open();
    } catch (...) {
        Close();
        throw;
    }
}

SqliteDatabase::SqliteDatabase(std::filesystem::path file)
    : SqliteDatabase(std::move(file), Options{}) {}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Open() {
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            throw StorageError(StorageErrorCode::CannotOpen,
                               "Could not create the folder of the game database \"" +
                                   file.string() + "\": " + ec.message() + ". " +
                                   AdviceFor(StorageErrorCode::CannotOpen));
        }
    }
    // SQLite usually hands back a connection even when opening fails; Fail reads its message from
    // it, and Close releases it.
    const int rc = sqlite3_open_v2(file.c_str(), &connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc, "open");
    }
    sqlite3_extended_result_codes(connection, 1);
    // From here on SQLite itself waits up to this long for most locks before it reports busy.
    sqlite3_busy_timeout(connection, static_cast<int>(options.busyTimeout.count()));
    if (options.verifyOnOpen) {
        Verify();
    }
    // The first statement that writes the header: only after the file proved sound. Two
    // connections opening a new file at once (the store and the sign-in service) may find it
    // busy while the other one switches it: SQLite does not wait for that itself.
    SwitchToWriteAheadLog(options.busyTimeout);
    Execute("PRAGMA synchronous = NORMAL");
    // Fail uses this word when its caller names no action, so later messages read "Could not use
    // the game database".
    activity = "use";
}

void SqliteDatabase::Verify() {
    // The argument 1 ends the check at the first problem; a sound file gives the single row "ok".
    SqliteStatement check(*this, "PRAGMA quick_check(1)");
    if (!check.Step()) {
        return;
    }
    const std::string verdict = check.ColumnText(0);
    if (verdict != "ok") {
        // The check statement itself succeeded, so the connection has no error text to offer; the
        // verdict is passed as the reason.
        Fail(SQLITE_CORRUPT, "", verdict);
    }
}

void SqliteDatabase::SwitchToWriteAheadLog(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::string detail;
        const int rc = TryExecute("PRAGMA journal_mode = WAL", detail);
        if (rc == SQLITE_OK) {
            return;
        }
        // The deadline is tested after an attempt, so even a patience of zero tries once. Errors
        // other than busy fail at once, since waiting would not cure them.
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            Fail(rc, "open", detail);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void SqliteDatabase::Close() {
    // The statements go first, because sqlite3_close_v2 keeps the connection open in the
    // background until its last statement is finalized.
    statements.clear();
    if (connection != nullptr) {
        sqlite3_close_v2(connection);
        connection = nullptr;
    }
}

// Returns the code instead of throwing, so that SwitchToWriteAheadLog can try again; detail is set
// only on failure.
int SqliteDatabase::TryExecute(const char* sql, std::string& detail) {
    char* message = nullptr;
    const int rc = sqlite3_exec(connection, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        detail = message != nullptr ? message : sqlite3_errstr(rc);
    }
    // The message is allocated by SQLite and must be released with its own function, which accepts
    // null.
    sqlite3_free(message);
    return rc;
}

void SqliteDatabase::Execute(const char* sql) {
    std::string detail;
    const int rc = TryExecute(sql, detail);
    if (rc != SQLITE_OK) {
        Fail(rc, "", detail);
    }
}

// Prepares each distinct SQL text once and keeps it until Close. Callers using the same text share
// one statement, so asking for it again resets it and ends any reading still in progress.
SqliteStatement& SqliteDatabase::Statement(const std::string& sql) {
    auto it = statements.find(sql);
    if (it == statements.end()) {
        it = statements.emplace(sql, std::make_unique<SqliteStatement>(*this, sql)).first;
    }
    it->second->Reset();
    return *it->second;
}

void SqliteDatabase::Transaction(const std::function<void()>& body) {
    // Autocommit is off while a transaction is open, so zero means this call runs inside another
    // one.
    const bool nested = sqlite3_get_autocommit(connection) == 0;
    // BEGIN IMMEDIATE takes the write lock at the start, so a busy database shows up before the
    // body has done anything. A nested call uses a savepoint, since SQLite does not allow BEGIN
    // within a transaction; repeated names are fine, as the innermost one is meant.
    Execute(nested ? "SAVEPOINT nested_change" : "BEGIN IMMEDIATE");
    try {
        body();
        // The commit lies inside the try, so a failed commit is rolled back like a failed body.
        Execute(nested ? "RELEASE nested_change" : "COMMIT");
    } catch (...) {
        // SQLite may have rolled back on its own (a full disk); a second rollback is harmless.
        if (nested) {
            // ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE must
            // follow. The result is ignored here, to let the original exception reach the caller,
            // where the outer transaction can still go on if it is caught.
            sqlite3_exec(connection, "ROLLBACK TO nested_change; RELEASE nested_change", nullptr,
                         nullptr, nullptr);
        } else if (sqlite3_get_autocommit(connection) == 0) {
            sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(connection);
}

// Always throws. The reason is the given detail, or else the connection's latest message, so
// without a detail it must be called before another SQLite call replaces that message.
void SqliteDatabase::Fail(int resultCode, const std::string& doing,
                          const std::string& detail) const {
    const StorageErrorCode code = CodeFor(resultCode);
    std::string reason = detail;
    if (reason.empty()) {
        reason = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(resultCode);
    }
    std::string message = "Could not " + (doing.empty() ? activity : doing) +
                          " the game database \"" + file.string() + "\": " + reason + ".";
    const std::string advice = AdviceFor(code);
    if (!advice.empty()) {
        message += " " + advice;
    }
    throw StorageError(code, message);
}

}  // namespace services
