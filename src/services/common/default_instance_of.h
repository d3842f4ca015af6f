#pragma once

#include <atomic>

namespace services {

/// The process-wide "default instance" of one service interface: the instance the game's
/// components take when they are created. Set by whoever made the service (the application),
/// which keeps ownership; null until then.
template <class Service>
class DefaultInstanceOf {
public:
    /// The default instance, or null.
    static Service* Get() { return instance.load(); }
    /// Makes `service` the default instance (null clears it).
    static void Set(Service* service) { instance.store(service); }

private:
    static inline std::atomic<Service*> instance{nullptr};
};

}  // namespace services
