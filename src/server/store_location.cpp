/*
 * Turns the configured store text into a location and back into text for people. Parse picks the
 * kind from the prefix, and both its error message and Describe go through Redacted.
 */
#include "server/store_location.h"

#include <stdexcept>

namespace server {

StoreLocation StoreLocation::Parse(const std::string& text) {
    StoreLocation location;
    // A bare "sqlite:" is exactly 7 characters and names no file, so it falls through to the
    // exception.
    if (text.rfind("sqlite:", 0) == 0 && text.size() > 7) {
        location.sqliteFile = text.substr(7);
        return location;
    }
    if (text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0) {
        location.kind = Kind::Postgres;
        location.postgresUrl = text;
        return location;
    }
    throw std::invalid_argument("The store \"" + Redacted(text) +
                                "\" is not understood; give sqlite:PATH (a database file) or "
                                "postgresql://USER@HOST:PORT/DATABASE.");
}

std::string StoreLocation::Describe() const {
    return kind == Kind::Sqlite ? "sqlite:" + sqliteFile.string() : Redacted(postgresUrl);
}

std::string StoreLocation::Redacted(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) {
        return url;
    }
    const size_t at = url.find('@', scheme + 3);
    const size_t colon = url.find(':', scheme + 3);
    if (at == std::string::npos || colon == std::string::npos || colon > at) {
        return url;
    }
    return url.substr(0, colon + 1) + "***" + url.substr(at);
}

}  // namespace server
