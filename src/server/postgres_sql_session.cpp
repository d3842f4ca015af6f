#include "server/postgres_sql_session.h"

#include <cctype>
#include <memory>

#include "server/store_location.h"
#include "services/common/storage_error.h"

namespace server {

namespace {

using services::StorageError;
using services::StorageErrorCode;

// The one key of the store-wide write lock (an advisory lock of the transaction).
constexpr const char* WRITE_LOCK = "SELECT pg_advisory_xact_lock(7306241)";

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The shared SQL with ?N placeholders written as PostgreSQL's $N (outside string literals).
std::string WithDollarPlaceholders(const std::string& sql) {
    std::string text;
    bool quoted = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') {
            quoted = !quoted;
        }
        if (c == '?' && !quoted && i + 1 < sql.size() &&
            std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            text += '$';
        } else {
            text += c;
        }
    }
    return text;
}

StorageErrorCode CodeOf(const char* state) {
    const std::string sqlState = state != nullptr ? state : "";
    if (sqlState.rfind("08", 0) == 0 || sqlState.rfind("57P", 0) == 0) {
        return StorageErrorCode::Io;
    }
    if (sqlState == "40001" || sqlState == "40P01" || sqlState == "55P03") {
        return StorageErrorCode::Busy;
    }
    if (sqlState == "53100") {
        return StorageErrorCode::Full;
    }
    if (sqlState == "25006") {
        return StorageErrorCode::ReadOnly;
    }
    if (sqlState.rfind("22", 0) == 0) {
        return StorageErrorCode::InvalidArgument;
    }
    return StorageErrorCode::Internal;
}

std::string TextOf(const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", *real);
        return text;
    }
    return std::get<std::string>(value);
}

}  // namespace

PostgresSqlSession::PostgresSqlSession(std::string url) : url(std::move(url)) {
    Connect();
}

PostgresSqlSession::~PostgresSqlSession() {
    PQfinish(connection);
}

void PostgresSqlSession::Connect() {
    PQfinish(connection);
    prepared.clear();
    connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        connection = nullptr;
        throw StorageError(StorageErrorCode::CannotOpen,
                           "Cannot connect to PostgreSQL at " + StoreLocation::Redacted(url) +
                               ": " + message +
                               " Check that the server runs and the URL given to --store.");
    }
    Result quiet(PQexec(connection, "SET client_min_messages = warning"));
}

PGresult* PostgresSqlSession::Run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    if (connection == nullptr || (PQstatus(connection) != CONNECTION_OK && depth == 0)) {
        Connect();
    }
    auto found = prepared.find(sql);
    if (found == prepared.end()) {
        const std::string name = "q" + std::to_string(prepared.size() + 1);
        Result made(PQprepare(connection, name.c_str(), WithDollarPlaceholders(sql).c_str(),
                              static_cast<int>(parameters.size()), nullptr));
        if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) {
            throw StorageError(
                CodeOf(PQresultErrorField(made.get(), PG_DIAG_SQLSTATE)),
                std::string("PostgreSQL refused a statement: ") + PQerrorMessage(connection));
        }
        found = prepared.emplace(sql, name).first;
    }
    std::vector<std::string> texts;
    std::vector<const char*> values;
    texts.reserve(parameters.size());
    for (const SqlValue& parameter : parameters) {
        if (std::holds_alternative<std::nullptr_t>(parameter)) {
            texts.emplace_back();
            values.push_back(nullptr);
        } else {
            texts.push_back(TextOf(parameter));
            values.push_back(texts.back().c_str());
        }
    }
    PGresult* result =
        PQexecPrepared(connection, found->second.c_str(), static_cast<int>(values.size()),
                       values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const StorageErrorCode code = CodeOf(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        const std::string message = PQerrorMessage(connection);
        PQclear(result);
        throw StorageError(code, "PostgreSQL failed: " + message);
    }
    return result;
}

std::vector<SqlRow> PostgresSqlSession::Query(const std::string& sql,
                                              const std::vector<SqlValue>& parameters,
                                              size_t columns) {
    const Result result(Run(sql, parameters));
    std::vector<SqlRow> rows;
    const int count = PQntuples(result.get());
    rows.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        std::vector<std::optional<std::string>> values;
        for (size_t column = 0; column < columns; ++column) {
            const int c = static_cast<int>(column);
            values.push_back(PQgetisnull(result.get(), row, c)
                                 ? std::nullopt
                                 : std::optional<std::string>(PQgetvalue(result.get(), row, c)));
        }
        rows.emplace_back(std::move(values));
    }
    return rows;
}

std::int64_t PostgresSqlSession::Execute(const std::string& sql,
                                         const std::vector<SqlValue>& parameters) {
    const Result result(Run(sql, parameters));
    const char* changed = PQcmdTuples(result.get());
    return changed != nullptr && *changed != '\0' ? std::stoll(changed) : 0;
}

void PostgresSqlSession::Command(const char* sql) {
    const Result result(PQexec(connection, sql));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StorageError(CodeOf(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)),
                           std::string("PostgreSQL failed: ") + PQerrorMessage(connection));
    }
}

void PostgresSqlSession::Transaction(const std::function<void()>& body) {
    if (connection == nullptr || (PQstatus(connection) != CONNECTION_OK && depth == 0)) {
        Connect();
    }
    const std::string savepoint = "nested" + std::to_string(depth);
    Command(depth == 0 ? "BEGIN" : ("SAVEPOINT " + savepoint).c_str());
    ++depth;
    try {
        body();
    } catch (...) {
        --depth;
        if (depth == 0) {
            Result ignored(PQexec(connection, "ROLLBACK"));
        } else {
            Result ignored(PQexec(connection, ("ROLLBACK TO SAVEPOINT " + savepoint).c_str()));
        }
        throw;
    }
    --depth;
    Command(depth == 0 ? "COMMIT" : ("RELEASE SAVEPOINT " + savepoint).c_str());
}

void PostgresSqlSession::ExclusiveTransaction(const std::function<void()>& body) {
    Transaction([&] {
        if (depth == 1) {
            Command(WRITE_LOCK);
        }
        body();
    });
}

}  // namespace server
