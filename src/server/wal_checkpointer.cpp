#include "server/wal_checkpointer.h"

#include <sqlite3.h>

#include <iostream>
#include <utility>

namespace server {

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : file(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) {
        thread.join();
    }
}

void WalCheckpointer::Watch(services::SqliteDatabase& watched) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!database) {
            database = std::make_unique<services::SqliteDatabase>(file);
            thread = std::thread([this] { Run(); });
        }
    }
    // Replaces SQLite's own hook, which checkpoints at 1000 pages on the committing connection.
    sqlite3_wal_hook(watched.Handle(), &WalCheckpointer::OnCommit, this);
}

// After each commit of a watched connection, with the log's length in pages.
int WalCheckpointer::OnCommit(void* self, sqlite3* connection, const char* schema, int pages) {
    if (pages >= INLINE_PAGES) {
        // The checkpointer is far behind: this connection copies the log back itself, as
        // SQLite would; what readers still use stays for the next try.
        sqlite3_wal_checkpoint_v2(connection, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    static_cast<WalCheckpointer*>(self)->Grown(pages);
    return SQLITE_OK;
}

long long WalCheckpointer::Checkpoints() const {
    std::lock_guard<std::mutex> lock(mutex);
    return checkpoints;
}

void WalCheckpointer::Grown(int pages) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = pages;
    }
    if (pages >= CHECKPOINT_PAGES) {
        wake.notify_one();
    }
}

void WalCheckpointer::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || pending >= CHECKPOINT_PAGES; });
        if (stopping) {
            return;
        }
        pending = 0;
        lock.unlock();
        const int rc = sqlite3_wal_checkpoint_v2(database->Handle(), nullptr,
                                                 SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            std::cerr << "quorvell-server: copying the write-ahead log back failed: "
                      << sqlite3_errstr(rc) << "\n";
        }
        lock.lock();
        ++checkpoints;
    }
}

}  // namespace server
