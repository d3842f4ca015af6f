/*
 * Gives each test a store of its own and removes it afterwards. Both kinds get a new temp folder;
 * SQLite keeps its database file there, while PostgreSQL gets a new schema in a shared database.
 * The location handed to the server carries that choice, so the server needs no knowledge of the
 * scratch setup. For PostgreSQL, SkipReason must have returned nothing before a store is
 * constructed, because the constructor reads the same environment variable.
 */
#include "server/support/scratch_store.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace server_testing {

namespace {

// Runs one fixed administrative statement on the test database.
void RunOnPostgres(const std::string& url, const std::string& sql) {
    PGconn* connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it. A
        // failed connection has to be finished as well.
        const std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("Cannot reach the test PostgreSQL: " + message);
    }
    PGresult* result = PQexec(connection, sql.c_str());
    // This status means success without rows, so a SELECT would be reported as refused.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (!ok) {
        throw std::runtime_error("The test PostgreSQL refused \"" + sql + "\": " + message);
    }
}

// The process id separates parallel test processes, the counter separates stores within one
// process, and the random part guards against leftovers under a reused id. Digits and underscores
// also fit an unquoted schema name.
std::string UniqueName() {
    static std::atomic<int> counter{0};
    std::random_device random;
    return std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)) + "_" +
           std::to_string(random() % 100000);
}

}  // namespace

std::optional<std::string> ScratchStore::SkipReason(StoreKind kind) {
    const char* url = std::getenv(POSTGRES_URL_VARIABLE);
    if (kind != StoreKind::Postgres || (url != nullptr && *url != '\0')) {
        return std::nullopt;
    }
    return std::string("PostgreSQL case skipped: set ") + POSTGRES_URL_VARIABLE +
           " to a connection URL (.ci/run starts a temporary cluster).";
}

ScratchStore::ScratchStore(StoreKind kind) {
    const std::string name = UniqueName();
    folder = std::filesystem::temp_directory_path() / ("quorvell-server-test-" + name);
    std::filesystem::create_directories(folder);
    if (kind == StoreKind::Postgres) {
        postgresUrl = std::getenv(POSTGRES_URL_VARIABLE);
        schema = "quorvell_test_" + name;
        RunOnPostgres(postgresUrl, "CREATE SCHEMA " + schema);
        const char joiner = postgresUrl.find('?') == std::string::npos ? '?' : '&';
        location = server::StoreLocation::Parse(postgresUrl + joiner + "options=-csearch_path%3D" +
                                                schema);
    } else {
        location = server::StoreLocation::Parse("sqlite:" + (folder / "server.db").string());
    }
}

ScratchStore::~ScratchStore() {
    // The schema name is set only for PostgreSQL. Exceptions are caught because one leaving a
    // destructor would end the process.
    if (!schema.empty()) {
        try {
            RunOnPostgres(postgresUrl, "DROP SCHEMA " + schema + " CASCADE");
        } catch (const std::exception&) {
            // The cluster is throwaway: a schema left behind harms no other test.
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace server_testing
