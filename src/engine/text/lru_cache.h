#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

/// A map from string keys to values that forgets the least recently used entries once the
/// sum of the entries' costs passes a budget (bytes of pixels, for the text and texture
/// caches).
template <class V>
class LruCache {
public:
    /// A cache that keeps entries up to `budget` total cost.
    explicit LruCache(size_t budget) : limit(budget) {}

    /// The value for `key`, now the most recently used, or null.
    V* Find(const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) {
            return nullptr;
        }
        order.splice(order.begin(), order, it->second);
        return &it->second->value;
    }
    /// Stores `value` under `key` with its cost, forgetting old entries past the budget.
    V& Put(const std::string& key, V value, size_t cost) {
        if (auto it = index.find(key); it != index.end()) {
            total -= it->second->cost;
            order.erase(it->second);
            index.erase(it);
        }
        order.push_front(Entry{key, std::move(value), cost});
        index[key] = order.begin();
        total += cost;
        while (total > limit && order.size() > 1) {
            total -= order.back().cost;
            index.erase(order.back().key);
            order.pop_back();
        }
        return order.front().value;
    }
    /// Forgets everything.
    void Clear() {
        order.clear();
        index.clear();
        total = 0;
    }
    /// Number of entries.
    size_t Size() const { return order.size(); }
    /// Sum of the entries' costs.
    size_t TotalCost() const { return total; }

private:
    struct Entry {
        std::string key;
        V value;
        size_t cost;
    };
    std::list<Entry> order;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index;
    size_t limit;
    size_t total = 0;
};

}  // namespace engine
