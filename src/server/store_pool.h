#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "server/store_connection.h"

namespace server {

/// The store connections of the server's workers: a request borrows one, uses it alone, and
/// gives it back. Connections are opened when first needed and kept.
class StorePool {
public:
    /// A borrowed connection, given back when the lease ends.
    class Lease {
    public:
        Lease(StorePool& pool, std::unique_ptr<StoreConnection> connection)
            : pool(&pool), connection(std::move(connection)) {}
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = default;
        ~Lease();

        /// The connection.
        StoreConnection& operator*() const { return *connection; }
        /// The connection.
        StoreConnection* operator->() const { return connection.get(); }

    private:
        StorePool* pool;
        std::unique_ptr<StoreConnection> connection;
    };

    /// A pool making connections with `settings`.
    explicit StorePool(StoreConnection::Settings settings);

    /// A connection of its own for the caller (throws StorageError when one cannot be opened).
    Lease Borrow();
    /// The settings connections are made with.
    const StoreConnection::Settings& Settings() const { return settings; }

private:
    void GiveBack(std::unique_ptr<StoreConnection> connection);

    StoreConnection::Settings settings;
    std::mutex mutex;
    std::vector<std::unique_ptr<StoreConnection>> idle;
};

}  // namespace server
