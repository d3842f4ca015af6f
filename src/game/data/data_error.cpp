/*
 * Joins path and detail into the error's message and lengthens the path as enclosing values add
 * their keys.
 */
#include "game/data/data_error.h"

#include <utility>

namespace Quorvell::Data {

namespace {

std::string Compose(const std::string& path, const std::string& detail) {
    return path.empty() ? detail : path + ": " + detail;
}

}  // namespace

// The base class is initialised first, so Compose reads both strings before they are moved from.
DataError::DataError(std::string path, std::string detail)
    : std::runtime_error(Compose(path, detail)), path(std::move(path)), detail(std::move(detail)) {}

DataError DataError::Prefixed(const std::string& key) const {
    if (path.empty()) {
        return DataError(key, detail);
    }
    // An index joins without a dot: "list" before "[2].id" gives "list[2].id".
    const bool index = path.front() == '[';
    return DataError(key + (index ? "" : ".") + path, detail);
}

}  // namespace Quorvell::Data
