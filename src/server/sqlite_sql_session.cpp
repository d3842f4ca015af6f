#include "server/sqlite_sql_session.h"

#include <optional>
#include <utility>

namespace server {

SqliteSqlSession::SqliteSqlSession(std::filesystem::path file) : database(std::move(file)) {}

services::SqliteStatement& SqliteSqlSession::Bound(const std::string& sql,
                                                   const std::vector<SqlValue>& parameters) {
    services::SqliteStatement& statement = database.Statement(sql);
    for (size_t i = 0; i < parameters.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>) {
                    statement.BindNull(index);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    statement.BindInt64(index, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    statement.BindDouble(index, value);
                } else {
                    statement.BindText(index, value);
                }
            },
            parameters[i]);
    }
    return statement;
}

std::vector<SqlRow> SqliteSqlSession::Query(const std::string& sql,
                                            const std::vector<SqlValue>& parameters,
                                            size_t columns) {
    services::SqliteStatement& statement = Bound(sql, parameters);
    std::vector<SqlRow> rows;
    while (statement.Step()) {
        std::vector<std::optional<std::string>> values;
        for (size_t c = 0; c < columns; ++c) {
            const int column = static_cast<int>(c);
            values.push_back(statement.ColumnIsNull(column)
                                 ? std::nullopt
                                 : std::optional<std::string>(statement.ColumnText(column)));
        }
        rows.emplace_back(std::move(values));
    }
    return rows;
}

std::int64_t SqliteSqlSession::Execute(const std::string& sql,
                                       const std::vector<SqlValue>& parameters) {
    Bound(sql, parameters).Run();
    return database.Changes();
}

void SqliteSqlSession::Transaction(const std::function<void()>& body) {
    database.Transaction(body);
}

std::vector<SqlOutcome> SqliteSqlSession::RunAll(const std::vector<SqlStatement>& statements) {
    std::vector<SqlOutcome> outcomes;
    Transaction([&] {
        for (const SqlStatement& statement : statements) {
            SqlOutcome outcome;
            if (statement.columns > 0) {
                outcome.rows = Query(statement.sql, statement.parameters, statement.columns);
            } else {
                outcome.changed = Execute(statement.sql, statement.parameters);
            }
            outcomes.push_back(std::move(outcome));
        }
    });
    return outcomes;
}

}  // namespace server
