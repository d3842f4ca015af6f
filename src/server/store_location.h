#pragma once

#include <filesystem>
#include <string>

namespace server {

/// Where the server keeps its data: "sqlite:PATH" (the default) or a PostgreSQL connection
/// URL ("postgresql://user@host:port/database").
struct StoreLocation {
    /// The kind of store.
    enum class Kind { Sqlite, Postgres };

    Kind kind = Kind::Sqlite;          ///< which store
    std::filesystem::path sqliteFile;  ///< for SQLite: the database file
    std::string postgresUrl;           ///< for PostgreSQL: the connection URL (may hold a password)

    /// Reads `text`; throws std::invalid_argument saying what is accepted.
    static StoreLocation Parse(const std::string& text);
    /// The location for people and logs, without any password.
    std::string Describe() const;
    /// `url` with the password of its user part, if any, replaced by "***".
    static std::string Redacted(const std::string& url);
};

}  // namespace server
