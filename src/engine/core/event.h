#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one handler of an Event so that it can be removed again.
using ListenerId = uint64_t;

/// A list of handlers raised together. Handlers may be added or removed while the event is
/// being raised: a removed handler that has not run yet does not run, an added one runs from
/// the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns its id for RemoveListener.
    ListenerId AddListener(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextId++, std::move(handler), false});
        entries.push_back(entry);
        return entry->id;
    }
    /// Removes the handler with this id; unknown ids are ignored.
    void RemoveListener(ListenerId id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries.erase(it);
                return;
            }
        }
    }
    /// Removes every handler.
    void Clear() {
        for (auto& entry : entries) {
            entry->removed = true;
        }
        entries.clear();
    }
    /// Raises the event: every handler present at the call runs once, in the order added.
    void Invoke(Args... args) const {
        auto snapshot = entries;
        for (const auto& entry : snapshot) {
            if (!entry->removed && entry->handler) {
                entry->handler(args...);
            }
        }
    }
    /// Number of handlers.
    size_t Count() const { return entries.size(); }
    /// True when no handler is attached.
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId nextId = 1;
};

}  // namespace engine
