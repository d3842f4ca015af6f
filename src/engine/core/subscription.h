#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Identifies one handler of an Event so that it can be removed again.
using ListenerId = uint64_t;

/// What a Subscription needs of the list it was made on: removing its handler again.
class ListenerList {
public:
    /// Removes the handler with this id; unknown ids are ignored.
    virtual void RemoveListener(ListenerId id) = 0;

protected:
    ~ListenerList() = default;
};

/// One handler attached to an Event, removed when the handle is destroyed, reset or
/// assigned over. Move-only. The handle may outlive its event: removing from an event that is
/// gone, or that was cleared wholesale, does nothing.
class Subscription {
public:
    /// An empty handle that removes nothing.
    Subscription() = default;
    /// Takes over the handler `id` of `list`.
    Subscription(std::weak_ptr<ListenerList> list, ListenerId id) : list(std::move(list)), id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : list(std::move(other.list)), id(other.id) {
        other.id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            list = std::move(other.list);
            id = other.id;
            other.id = 0;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Removes the handler now (once); the handle is empty afterwards.
    void Reset() {
        if (auto target = list.lock()) {
            target->RemoveListener(id);
        }
        list.reset();
        id = 0;
    }
    /// True while the handle holds a handler of an event that still exists.
    bool Active() const { return id != 0 && !list.expired(); }

private:
    std::weak_ptr<ListenerList> list;
    ListenerId id = 0;
};

}  // namespace engine
