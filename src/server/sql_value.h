#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace server {

/// One value bound to a parameter of an SQL statement: NULL, an integer, a real or text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

}  // namespace server
