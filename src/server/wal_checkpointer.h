#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "services/common/sqlite_database.h"

namespace server {

/// Copies the SQLite store's write-ahead log back into the database file on a thread of its
/// own, so that no request waits for it. A connection left to it (Watch) no longer
/// checkpoints after its commits (SQLite's default: the commit that takes the log past 1000
/// pages copies them and syncs the file, while its request waits); it tells the checkpointer
/// how long the log has grown, and only a log far beyond that (the checkpointer starved) is
/// still copied by the committing connection. What a commit promises does not change: with
/// synchronous = NORMAL a commit is in the log, the copy runs as before, only elsewhere.
class WalCheckpointer {
public:
    /// The log length (pages) at which the checkpointer copies it back.
    static constexpr int CHECKPOINT_PAGES = 1000;
    /// The log length at which a committing connection copies it back itself.
    static constexpr int INLINE_PAGES = 16 * CHECKPOINT_PAGES;

    /// A checkpointer of the database `file`; it opens a connection of its own when it is
    /// given the first connection to watch.
    explicit WalCheckpointer(std::filesystem::path file);
    /// Stops the thread (a checkpoint under way ends first).
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Leaves the checkpoints of `database` (a connection to the same file) to this
    /// checkpointer, which must outlive the connection. Throws StorageError when the
    /// checkpointer's own connection cannot be opened (the connection is then left alone).
    void Watch(services::SqliteDatabase& database);

    /// How many checkpoints the thread has run (for tests).
    long long Checkpoints() const;

private:
    void Grown(int pages);
    void Run();
    static int OnCommit(void* self, sqlite3* connection, const char* schema, int pages);

    std::filesystem::path file;
    std::unique_ptr<services::SqliteDatabase> database;  // the checkpointer's own connection
    mutable std::mutex mutex;
    std::condition_variable wake;
    int pending = 0;
    long long checkpoints = 0;
    bool stopping = false;
    std::thread thread;
};

}  // namespace server
