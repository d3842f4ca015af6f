/*
 * Checks that a SQL session runs batches and transactions the same way on SQLite and PostgreSQL.
 * Each test gets a new store with an empty counters table, sends statements through RunAll,
 * Execute or Transaction, and then reads the table back to see what was kept. The tests are
 * value-parameterized by store kind, and the PostgreSQL ones are skipped when no test database is
 * configured.
 */
#include <gtest/gtest.h>

#include <memory>

#include "server/postgres_sql_session.h"
#include "server/sqlite_sql_session.h"
#include "server/support/backend_fixture.h"
#include "services/common/storage_error.h"

namespace {

using server::SqlStatement;
using server_testing::ScratchStore;
using server_testing::StoreKind;

// One SQL session on a store of its own, with a table of named counters.
class SqlSessionTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // The skip must come before the store is built. GTEST_SKIP returns from SetUp and the test
        // body does not run, so no test meets a null session.
        if (const auto why = ScratchStore::SkipReason(GetParam())) {
            GTEST_SKIP() << *why;
        }
        store = std::make_unique<ScratchStore>(GetParam());
        if (GetParam() == StoreKind::Postgres) {
            session = std::make_unique<server::PostgresSqlSession>(store->Location().postgresUrl);
        } else {
            session = std::make_unique<server::SqliteSqlSession>(store->Location().sqliteFile);
        }
        session->Execute("CREATE TABLE counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)",
                         {});
    }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        // The last argument matches the number of columns selected, here one. The ORDER BY lets
        // tests compare against a fixed list.
        for (const auto& row : session->Query("SELECT name FROM counters ORDER BY name", {}, 1)) {
            names.push_back(row.Text(0));
        }
        return names;
    }

    static SqlStatement Insert(const std::string& name, std::int64_t value) {
        return {"INSERT INTO counters (name, value) VALUES (?1, ?2)", {name, value}};
    }

    std::unique_ptr<ScratchStore> store;
    std::unique_ptr<server::SqlSession> session;
};

// The update adds 10 where value is at least 1, which matches both rows: a goes from 1 to 11 and b
// from 2 to 12. Hence two changed rows, and 12 in the later SELECT.
TEST_P(SqlSessionTest, ABatchAnswersEachStatementInOrder) {
    const auto outcomes = session->RunAll(
        {Insert("a", 1),
         Insert("b", 2),
         {"UPDATE counters SET value = value + ?1 WHERE value >= ?2", {std::int64_t{10}, 1}},
         {"SELECT name, value FROM counters WHERE name = ?1", {std::string("b")}, 2},
         {"SELECT name FROM counters WHERE name = ?1", {std::string("none")}, 1}});
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[0].changed, 1);
    EXPECT_EQ(outcomes[2].changed, 2);
    ASSERT_EQ(outcomes[3].rows.size(), 1u);
    EXPECT_EQ(outcomes[3].rows[0].Text(0), "b");
    EXPECT_EQ(outcomes[3].rows[0].Int(1), 12);  // the batch sees its own changes
    EXPECT_TRUE(outcomes[4].rows.empty());
}

TEST_P(SqlSessionTest, AFailingBatchKeepsNothingAndTheSessionGoesOn) {
    session->Execute("INSERT INTO counters (name, value) VALUES ('taken', 0)", {});
    // The second statement breaks the key: the first one's row must go too, and the third
    // never runs.
    EXPECT_THROW(session->RunAll({Insert("first", 1), Insert("taken", 2), Insert("third", 3)}),
                 services::StorageError);
    EXPECT_EQ(Names(), std::vector<std::string>{"taken"});

    // Fails if the broken batch left its transaction open on the session.
    session->RunAll({Insert("after", 1)});
    EXPECT_EQ(Names(), (std::vector<std::string>{"after", "taken"}));
}

// The batch succeeds before the throw, so an empty table afterwards shows that RunAll joined the
// outer transaction instead of committing by itself.
TEST_P(SqlSessionTest, ABatchInsideATransactionEndsWithIt) {
    EXPECT_THROW(session->Transaction([&] {
        session->RunAll({Insert("inside", 1)});
        throw std::runtime_error("the caller gives up");
    }),
                 std::runtime_error);
    EXPECT_TRUE(Names().empty());

    session->Transaction([&] { session->RunAll({Insert("kept", 1)}); });
    EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
}

INSTANTIATE_TEST_SUITE_P(Stores, SqlSessionTest,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         server_testing::StoreName);

}  // namespace
