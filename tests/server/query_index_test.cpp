#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/access_rules.h"
#include "server/postgres_document_backend.h"
#include "server/postgres_query_sql.h"
#include "server/postgres_sql_session.h"
#include "server/sqlite_document_backend.h"
#include "server/sqlite_sql_session.h"
#include "server/support/scratch_store.h"
#include "services/docdb/document_query_sql.h"

namespace {

using server::AccessRules;
using server::SqlValue;
using server_testing::ScratchStore;
using server_testing::StoreKind;

// The queries of `shape` with the values the game sends: at its most documents, or without
// a limit and with a limit of 1 when any limit is allowed.
std::vector<services::QueryRequest> RequestsOf(const AccessRules::QueryShape& shape) {
    services::QueryRequest request;
    request.collection = shape.collection;
    for (const auto& [field, op] : shape.filters) {
        request.filters.push_back({field, op, field == "signInMethod" ? "anonymous" : "playerOne"});
    }
    request.orders = shape.orders;
    if (shape.mostDocuments > 0) {
        request.limit = shape.mostDocuments;
        return {request};
    }
    services::QueryRequest first = request;
    first.limit = 1;
    return {request, first};
}

std::string NameOf(const services::QueryRequest& request) {
    std::string name = request.collection;
    for (const auto& filter : request.filters) {
        name += " where " + filter.field;
    }
    for (const auto& order : request.orders) {
        name += " by " + order.field;
    }
    return name;
}

std::vector<SqlValue> SqlValuesOf(const std::vector<nlohmann::json>& parameters) {
    std::vector<SqlValue> values;
    for (const auto& value : parameters) {
        if (value.is_string()) {
            values.emplace_back(value.get<std::string>());
        } else {
            values.emplace_back(value.get<std::int64_t>());
        }
    }
    return values;
}

// The plan's lines, one text.
std::string PlanOf(server::SqlSession& session, const std::string& explain, std::size_t column,
                   std::size_t columns, const std::string& sql,
                   const std::vector<SqlValue>& parameters) {
    std::string plan;
    for (const auto& row : session.Query(explain + sql, parameters, columns)) {
        plan += row.Text(column) + "\n";
    }
    return plan;
}

// What a plan must show: no read of the whole table; the documents found through an index,
// narrowed by an equality filter when the query has one (an inequality is read in the index's
// order, skipping what it excludes, or as runs of the index either side of its value); and
// for a limited query without one no sort of what was read, but for the merge of index runs
// that each stop at the limit.
struct PlanRules {
    const char* wholeTable;       // a read of every row
    const char* index;            // a read through an index
    const char* narrowed;         // an index condition beyond the collection
    const char* sortOfDocuments;  // a sort of rows read from the table
};

void CheckPlan(const std::string& plan, const services::QueryRequest& request,
               const PlanRules& rules) {
    const std::string name = NameOf(request) + (request.limit ? " limited" : "");
    EXPECT_EQ(plan.find(rules.wholeTable), std::string::npos) << name << ":\n" << plan;
    EXPECT_NE(plan.find(rules.index), std::string::npos) << name << ":\n" << plan;
    bool equality = false;
    for (const auto& filter : request.filters) {
        equality = equality || filter.op == services::FilterOperator::EqualTo;
    }
    if (equality) {
        EXPECT_NE(plan.find(rules.narrowed), std::string::npos) << name << ":\n" << plan;
    } else if (request.limit && !request.orders.empty()) {
        EXPECT_EQ(plan.find(rules.sortOfDocuments), std::string::npos) << name << ":\n" << plan;
    }
}

class QueryIndexes : public testing::TestWithParam<StoreKind> {};

// Every query a player may ask finds its documents through an index and in its order, on
// both stores, also as a count. PostgreSQL is asked with sequential scans and sorts
// discouraged, so a plan that still holds one has no index to serve it (a small table would
// otherwise be scanned whole, as it is cheaper).
TEST_P(QueryIndexes, EveryShapePlayersMayAskIsServedByAnIndex) {
    if (const auto reason = ScratchStore::SkipReason(GetParam())) {
        GTEST_SKIP() << *reason;
    }
    ScratchStore store(GetParam());
    const auto& shapes = AccessRules::PlayerQueryShapes();
    ASSERT_FALSE(shapes.empty());
    if (GetParam() == StoreKind::Sqlite) {
        { server::SqliteDocumentBackend schema(store.Location().sqliteFile); }
        server::SqliteSqlSession session(store.Location().sqliteFile);
        // A merge of index runs reads as a compound query before its sort.
        const PlanRules rules{"SCAN documents\n", "SEARCH documents USING ", "(collection=? AND ",
                              "SEARCH documents USING PRIMARY KEY (collection=?)\nUSE TEMP"};
        for (const auto& shape : shapes) {
            for (const auto& request : RequestsOf(shape)) {
                for (const auto& query : {services::DocumentQuerySql::Select(request),
                                          services::DocumentQuerySql::Count(request)}) {
                    CheckPlan(PlanOf(session, "EXPLAIN QUERY PLAN ", 3, 4, query.Sql(),
                                     SqlValuesOf(query.Parameters())),
                              request, rules);
                }
            }
        }
        return;
    }
    server::PostgresSqlSession session(store.Location().postgresUrl);
    server::PostgresDocumentBackend schema(session);
    session.Execute("SET enable_seqscan = off", {});
    session.Execute("SET enable_sort = off", {});
    const PlanRules rules{"Seq Scan", "Index",
                          "Index Cond: ((collection = ", "Sort Key: (CASE jsonb_typeof((data"};
    for (const auto& shape : shapes) {
        for (const auto& request : RequestsOf(shape)) {
            for (const auto& query : {server::PostgresQuerySql::Select(request),
                                      server::PostgresQuerySql::Count(request)}) {
                CheckPlan(PlanOf(session, "EXPLAIN ", 0, 1, query.Sql(), query.Parameters()),
                          request, rules);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, QueryIndexes,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
