#include "server/sql_row.h"

namespace server {

const std::string& SqlRow::Text(size_t index) const {
    static const std::string EMPTY;
    const auto& column = columns.at(index);
    return column ? *column : EMPTY;
}

std::int64_t SqlRow::Int(size_t index) const {
    const auto& column = columns.at(index);
    return column && !column->empty() ? std::stoll(*column) : 0;
}

}  // namespace server
