/*
 * Runs SQL over one libpq connection, opened by the constructor and opened again when a statement
 * outside a transaction finds it lost. Query and Execute go through Run, which prepares each SQL
 * text once per connection and turns failures into StorageError; RunAll sends many statements
 * before reading their answers. `depth` counts open transactions and decides between BEGIN and a
 * savepoint. Nothing here guards the connection, the statement cache or `depth`, so only one
 * thread may use a session at a time.
 */
#include "server/postgres_sql_session.h"

#include <cctype>
#include <memory>
#include <optional>

#include "server/store_location.h"
#include "services/common/storage_error.h"

namespace server {

namespace {

using services::StorageError;
using services::StorageErrorCode;

// The one key of the store-wide write lock (an advisory lock of the transaction), taken only
// where a change spans the whole store (the schema, the first import).
constexpr const char* WRITE_LOCK = "SELECT pg_advisory_xact_lock(7306241)";
// A named lock of the transaction: the name hashed to a 64-bit key (a collision only makes
// two unrelated changes wait for each other).
constexpr const char* NAMED_LOCK = "SELECT pg_advisory_xact_lock(hashtextextended(?1, 7306241))";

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
        // Only the mark changes and the digits are copied, so `?12` becomes `$12`; a `?` without a
        // digit after it stays. A doubled quote inside a literal flips `quoted` twice and so
        // changes nothing.
        if (c == '?' && !quoted && i + 1 < sql.size() &&
            std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            text += '$';
        } else {
            text += c;
        }
    }
    return text;
}

// Sorts SQLSTATE codes by what a caller can act on: connection failures and shutdowns are Io;
// serialization failures, deadlocks and unavailable locks are Busy; a full disk, a read-only
// transaction and bad data have their own codes. An absent state, like an unlisted one, gives
// Internal.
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
        // 17 significant digits bring a double back unchanged.
        std::snprintf(text, sizeof text, "%.17g", *real);
        return text;
    }
    return std::get<std::string>(value);
}

// The parameters of one statement as the text libpq sends (NULL as a null pointer).
class ParameterTexts {
public:
    explicit ParameterTexts(const std::vector<SqlValue>& parameters) {
        texts.reserve(parameters.size());
        for (const SqlValue& parameter : parameters) {
            const bool null = std::holds_alternative<std::nullptr_t>(parameter);
            texts.push_back(null ? std::string() : TextOf(parameter));
            if (texts.back().find('\0') != std::string::npos) {
                // libpq reads a text parameter up to its first NUL: the text would arrive cut.
                StorageError::ThrowInvalid(
                    "A text holds a NUL character, which the store cannot keep.");
            }
            nulls.push_back(null);
        }
        // The pointers lead into `texts`, so they are taken once it is complete, and this object
        // must outlive the libpq call that uses them.
        for (size_t i = 0; i < texts.size(); ++i) {
            values.push_back(nulls[i] ? nullptr : texts[i].c_str());
        }
    }
    int Count() const { return static_cast<int>(values.size()); }
    const char* const* Values() const { return values.data(); }

private:
    std::vector<std::string> texts;
    std::vector<bool> nulls;
    std::vector<const char*> values;
};

// The caller says how many columns to read; with 0, as from Lock, the rows hold no values.
std::vector<SqlRow> RowsOf(const PGresult* result, size_t columns) {
    std::vector<SqlRow> rows;
    const int count = PQntuples(result);
    rows.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        std::vector<std::optional<std::string>> values;
        values.reserve(columns);
        for (size_t column = 0; column < columns; ++column) {
            const int c = static_cast<int>(column);
            values.push_back(PQgetisnull(result, row, c)
                                 ? std::nullopt
                                 : std::optional<std::string>(std::string(
                                       PQgetvalue(result, row, c),
                                       static_cast<size_t>(PQgetlength(result, row, c)))));
        }
        rows.emplace_back(std::move(values));
    }
    return rows;
}

std::int64_t ChangedBy(PGresult* result) {
    const char* changed = PQcmdTuples(result);
    // PQcmdTuples gives an empty text for commands that count nothing, such as CREATE TABLE, and
    // std::stoll would throw on it.
    return changed != nullptr && *changed != '\0' ? std::stoll(changed) : 0;
}

}  // namespace

PostgresSqlSession::PostgresSqlSession(std::string url) : url(std::move(url)) {
    Connect();
}

PostgresSqlSession::~PostgresSqlSession() {
    PQfinish(connection);
}

void PostgresSqlSession::Connect() {
    // PQfinish accepts null, as left by a failed connect. Prepared statements end with their
    // connection, so the cache must be emptied along with it.
    PQfinish(connection);
    prepared.clear();
    connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before closing. The null left
        // behind prevents a second close and makes the next statement connect again.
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

void PostgresSqlSession::EnsureConnected() {
    // An open but broken connection is not replaced inside a transaction: the new one would lack
    // the BEGIN, the locks and the earlier changes, and later statements would commit on their
    // own.
    if (connection == nullptr || (PQstatus(connection) != CONNECTION_OK && depth == 0)) {
        Connect();
    }
}

// Names run q1, q2 and so on, and entries are removed only all together, so no live name is
// reused. RunAll holds pointers to the returned names while adding more, so the container must not
// move its values as it grows.
const std::string& PostgresSqlSession::Prepared(const std::string& sql, size_t parameterCount) {
    auto found = prepared.find(sql);
    if (found == prepared.end()) {
        const std::string name = "q" + std::to_string(prepared.size() + 1);
        Result made(PQprepare(connection, name.c_str(), WithDollarPlaceholders(sql).c_str(),
                              static_cast<int>(parameterCount), nullptr));
        if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) {
            throw StorageError(
                CodeOf(PQresultErrorField(made.get(), PG_DIAG_SQLSTATE)),
                std::string("PostgreSQL refused a statement: ") + PQerrorMessage(connection));
        }
        found = prepared.emplace(sql, name).first;
    }
    return found->second;
}

// The caller must clear the result; Query and Execute wrap it at once. The connection check comes
// before Prepared because reconnecting empties the cache.
PGresult* PostgresSqlSession::Run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    EnsureConnected();
    const std::string& name = Prepared(sql, parameters.size());
    const ParameterTexts texts(parameters);
    PGresult* result = PQexecPrepared(connection, name.c_str(), texts.Count(), texts.Values(),
                                      nullptr, nullptr, 0);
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
    return RowsOf(result.get(), columns);
}

std::int64_t PostgresSqlSession::Execute(const std::string& sql,
                                         const std::vector<SqlValue>& parameters) {
    const Result result(Run(sql, parameters));
    return ChangedBy(result.get());
}

// Does not reconnect: a COMMIT on a new connection would end no transaction. Transaction checks
// the connection before its BEGIN.
void PostgresSqlSession::Command(const char* sql) {
    const Result result(PQexec(connection, sql));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StorageError(CodeOf(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)),
                           std::string("PostgreSQL failed: ") + PQerrorMessage(connection));
    }
}

void PostgresSqlSession::Transaction(const std::function<void()>& body) {
    EnsureConnected();
    // Named before `depth` is raised, so the later commands use the same name. The outermost call
    // sends BEGIN; one inside it sends SAVEPOINT nested1, and if that one throws, only its own
    // changes are undone and the outer body may go on.
    const std::string savepoint = "nested" + std::to_string(depth);
    Command(depth == 0 ? "BEGIN" : ("SAVEPOINT " + savepoint).c_str());
    ++depth;
    try {
        body();
    } catch (...) {
        // The rollback's own result is dropped, so the body's exception is the one that reaches
        // the caller.
        --depth;
        if (depth == 0) {
            Result ignored(PQexec(connection, "ROLLBACK"));
        } else {
            Result ignored(PQexec(connection, ("ROLLBACK TO SAVEPOINT " + savepoint).c_str()));
        }
        throw;
    }
    // Lowered before the command, so a failing COMMIT leaves the session outside a transaction and
    // able to reconnect.
    --depth;
    Command(depth == 0 ? "COMMIT" : ("RELEASE SAVEPOINT " + savepoint).c_str());
}

void PostgresSqlSession::ExclusiveTransaction(const std::function<void()>& body) {
    Transaction([&] {
        // Transaction has already raised `depth`, so 1 means the outermost call; a nested call
        // does not take the lock. PostgreSQL frees it when the transaction ends.
        if (depth == 1) {
            Command(WRITE_LOCK);
        }
        body();
    });
}

void PostgresSqlSession::Lock(const std::string& name) {
    // Outside a transaction the statement would be a transaction of its own, and the lock would be
    // gone as soon as it was taken.
    if (depth == 0) {
        StorageError::ThrowInvalid("A named lock is taken only inside a transaction.");
    }
    // Waits until the name is free. Transactions taking the same names in different orders can
    // deadlock; PostgreSQL then fails one of them, which arrives as Busy.
    Query(NAMED_LOCK, {name}, 0);
}

void PostgresSqlSession::ThrowBroken(const std::string& doing) {
    const std::string message = connection != nullptr ? PQerrorMessage(connection) : "";
    // The connection is in an unknown state: the next statement opens a new one.
    PQfinish(connection);
    connection = nullptr;
    prepared.clear();
    throw StorageError(StorageErrorCode::Io, "PostgreSQL failed " + doing + ": " + message);
}

std::vector<SqlOutcome> PostgresSqlSession::RunAll(const std::vector<SqlStatement>& statements) {
    EnsureConnected();
    std::vector<const std::string*> names;
    names.reserve(statements.size());
    for (const SqlStatement& statement : statements) {
        // Prepared before the pipeline starts, because PQprepare waits for its answer and is
        // refused in pipeline mode.
        names.push_back(&Prepared(statement.sql, statement.parameters.size()));
    }
    if (PQenterPipelineMode(connection) != 1) {
        ThrowBroken("to start a batch");
    }
    for (size_t i = 0; i < statements.size(); ++i) {
        const ParameterTexts texts(statements[i].parameters);
        if (PQsendQueryPrepared(connection, names[i]->c_str(), texts.Count(), texts.Values(),
                                nullptr, nullptr, 0) != 1) {
            ThrowBroken("to send a batch");
        }
    }
    if (PQpipelineSync(connection) != 1) {
        ThrowBroken("to send a batch");
    }
    // Every statement answers one result and then nothing; the sync answers last. After a
    // failure the statements that follow are skipped and the implicit transaction rolls back.
    std::vector<SqlOutcome> outcomes(statements.size());
    std::optional<StorageError> failure;
    // If the second of three statements fails, the first outcome is filled, the second sets
    // `failure`, and the third arrives as PGRES_PIPELINE_ABORTED and is passed over. Reading goes
    // on so that no answer is left on the connection.
    for (size_t i = 0; i < statements.size(); ++i) {
        const Result result(PQgetResult(connection));
        if (!result) {
            ThrowBroken("to answer a batch");
        }
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            outcomes[i].rows = RowsOf(result.get(), statements[i].columns);
            outcomes[i].changed = ChangedBy(result.get());
        } else if (status != PGRES_PIPELINE_ABORTED && !failure) {
            failure.emplace(
                CodeOf(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)),
                std::string("PostgreSQL failed: ") + PQresultErrorMessage(result.get()));
        }
        if (const Result extra(PQgetResult(connection)); extra) {
            ThrowBroken("to answer a batch");
        }
    }
    const Result sync(PQgetResult(connection));
    // Pipeline mode can be left only when every result has been read; until then libpq refuses the
    // synchronous calls the other methods use.
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC ||
        PQexitPipelineMode(connection) != 1) {
        ThrowBroken("to end a batch");
    }
    // Thrown only now, with the pipeline closed, so the session stays usable; the outcomes
    // gathered so far are discarded.
    if (failure) {
        throw *failure;
    }
    return outcomes;
}

}  // namespace server
