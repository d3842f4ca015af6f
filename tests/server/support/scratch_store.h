#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "server/store_location.h"

namespace server_testing {

/// Which store a test runs on.
enum class StoreKind { Sqlite, Postgres };

/// The environment variable holding a PostgreSQL connection URL for the tests; without it
/// the PostgreSQL cases are skipped with a message.
inline constexpr const char* POSTGRES_URL_VARIABLE = "QUORVELL_TEST_POSTGRES_URL";

/// An empty store of a test's own, removed again at the end: a SQLite file in a new temp
/// folder, or a new schema in the PostgreSQL database of QUORVELL_TEST_POSTGRES_URL.
class ScratchStore {
public:
    /// Makes the folder and, for PostgreSQL, the schema; throws std::runtime_error when the
    /// test database cannot be reached.
    explicit ScratchStore(StoreKind kind);
    ~ScratchStore();
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    /// Why a test of `kind` cannot run here (PostgreSQL without a database to run on), or
    /// nothing when it can.
    static std::optional<std::string> SkipReason(StoreKind kind);
    /// Where the store is.
    const server::StoreLocation& Location() const { return location; }
    /// The folder of the test's files.
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path folder;
    std::string postgresUrl;
    std::string schema;
    server::StoreLocation location;
};

}  // namespace server_testing
