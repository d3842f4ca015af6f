#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/subscription.h"

namespace engine {

/// A list of handlers raised together. Handlers may be added or removed while the event is
/// being raised: a removed handler that has not run yet does not run, an added one runs from
/// the next raise on. Not copyable: a copy would share or lose the handlers.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler for as long as the returned handle lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const ListenerId id = AddListener(std::move(handler));
        return Subscription(std::weak_ptr<ListenerList>(list), id);
    }
    /// Adds a handler; returns its id for RemoveListener. Prefer Subscribe, whose handle
    /// removes the handler by itself.
    ListenerId AddListener(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{list->nextId++, std::move(handler), false});
        list->entries.push_back(entry);
        return entry->id;
    }
    /// Removes the handler with this id; unknown ids are ignored.
    void RemoveListener(ListenerId id) { list->RemoveListener(id); }
    /// Removes every handler, also those held by Subscription handles (which then remove
    /// nothing).
    void Clear() {
        for (auto& entry : list->entries) {
            entry->removed = true;
        }
        list->entries.clear();
    }
    /// Raises the event: every handler present at the call runs once, in the order added.
    void Invoke(Args... args) const {
        auto snapshot = list->entries;
        for (const auto& entry : snapshot) {
            if (!entry->removed && entry->handler) {
                entry->handler(args...);
            }
        }
    }
    /// Number of handlers.
    size_t Count() const { return list->entries.size(); }
    /// True when no handler is attached.
    bool Empty() const { return list->entries.empty(); }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        bool removed;
    };
    struct Entries final : ListenerList {
        void RemoveListener(ListenerId id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    entries.erase(it);
                    return;
                }
            }
        }
        std::vector<std::shared_ptr<Entry>> entries;
        ListenerId nextId = 1;
    };
    // Shared so that a Subscription can tell whether the event still exists.
    std::shared_ptr<Entries> list = std::make_shared<Entries>();
};

}  // namespace engine
