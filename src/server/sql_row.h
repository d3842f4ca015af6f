#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

/// One row a query returned, each column as text (NULL as nothing).
class SqlRow {
public:
    /// A row of `columns`.
    explicit SqlRow(std::vector<std::optional<std::string>> columns)
        : columns(std::move(columns)) {}

    /// The text of column `index` (from 0); "" for NULL.
    const std::string& Text(size_t index) const;
    /// The integer of column `index`; 0 for NULL.
    std::int64_t Int(size_t index) const;
    /// True when column `index` is NULL.
    bool IsNull(size_t index) const { return !columns.at(index).has_value(); }

private:
    std::vector<std::optional<std::string>> columns;
};

}  // namespace server
