#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace services {

/// Lets one client of a shared RemoteConnection drop the completions that arrive after the
/// client is gone: the connection may outlive it (the other service still uses it). Used on
/// the game's thread only.
class ClientLife {
public:
    /// `action` (may be empty), skipped once this ClientLife is destroyed.
    template <class R>
    std::function<void(const R&)> Guard(std::function<void(const R&)> action) const {
        return [life = std::weak_ptr<const bool>(alive), action = std::move(action)](const R& r) {
            if (!life.expired() && action) {
                action(r);
            }
        };
    }

private:
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

}  // namespace services
