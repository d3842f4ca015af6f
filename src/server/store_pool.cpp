/*
 * Lends out store connections: Borrow takes the most recently returned idle one or opens another,
 * and the end of the lease puts it back.
 */
#include "server/store_pool.h"

#include <utility>

namespace server {

StorePool::Lease::~Lease() {
    // A moved-from lease holds no connection.
    if (connection) {
        pool->GiveBack(std::move(connection));
    }
}

StorePool::StorePool(StoreConnection::Settings settings) : settings(std::move(settings)) {}

StorePool::Lease StorePool::Borrow() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Opened outside the lock, so other borrowers need not wait for it.
    return Lease(*this, std::make_unique<StoreConnection>(settings));
}

void StorePool::GiveBack(std::unique_ptr<StoreConnection> connection) {
    std::lock_guard<std::mutex> lock(mutex);
    idle.push_back(std::move(connection));
}

}  // namespace server
