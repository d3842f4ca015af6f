#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "services/docdb/query_request.h"

namespace services {

/// Picks the number a new published level takes, inside the caller's transaction: the number
/// freed longest ago (the oldest "deletedLevels" marker by `deletedOn`, which is removed), else
/// the count of "levels" plus one, or the next number after it that is not in use. Markers that
/// name no free number (taken again meanwhile) are dropped on the way.
///
/// The level number a document id names: a whole number from 1 to 2147483647 written without
/// leading zeros, or 0 when the id is none.
inline std::int64_t LevelNumberOf(std::string_view id) {
    constexpr std::int64_t MAX_LEVEL_NUMBER = 2147483647;
    if (id.empty() || id.size() > 10 || id[0] == '0' ||
        id.find_first_not_of("0123456789") != std::string_view::npos) {
        return 0;
    }
    std::int64_t number = 0;
    for (const char digit : id) {
        number = number * 10 + (digit - '0');
    }
    return number <= MAX_LEVEL_NUMBER ? number : 0;
}

/// `Store` has Get, Delete, Query and Count as SqliteDocumentStorage has them; `lock(name)`
/// holds the lock of a level number's documents ("level\n<n>") to the end of the transaction
/// (a store whose transactions already exclude each other passes one that does nothing).
template <class Store>
std::int64_t NextLevelNumber(Store& documents,
                             const std::function<void(const std::string&)>& lock) {
    static const std::string LEVELS = "levels";
    static const std::string DELETED_LEVELS = "deletedLevels";
    QueryRequest oldest;
    oldest.collection = DELETED_LEVELS;
    oldest.orders.push_back({"deletedOn", SortDirection::Ascending});
    oldest.limit = 1;
    for (;;) {
        const auto freed = documents.Query(oldest);
        if (freed.empty()) {
            break;
        }
        const std::string id = freed.front().id;
        lock("level\n" + id);
        // Read again under the number's lock: its author may have removed the marker or
        // written a level under it meanwhile.
        const bool stillFreed = documents.Get(DELETED_LEVELS, id).has_value();
        documents.Delete(DELETED_LEVELS, id);
        const std::int64_t number = LevelNumberOf(id);
        if (stillFreed && number > 0 && !documents.Get(LEVELS, id)) {
            return number;
        }
    }
    QueryRequest all;
    all.collection = LEVELS;
    std::int64_t number = documents.Count(all) + 1;
    for (;; ++number) {
        const std::string id = std::to_string(number);
        lock("level\n" + id);
        if (!documents.Get(LEVELS, id)) {
            return number;
        }
    }
}

}  // namespace services
