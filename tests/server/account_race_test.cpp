#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/account_store.h"
#include "server/postgres_sql_session.h"
#include "server/sqlite_sql_session.h"
#include "server/support/scratch_store.h"
#include "services/auth/auth_error_code.h"
#include "services/auth/auth_exception.h"

namespace {

using server_testing::ScratchStore;
using server_testing::StoreKind;

// Two server workers signing up one address at the same moment, each on its own connection.
class AccountRaceTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (const auto why = ScratchStore::SkipReason(GetParam())) {
            GTEST_SKIP() << *why;
        }
        store = std::make_unique<ScratchStore>(GetParam());
        first = Open();
        second = Open();
    }
    std::unique_ptr<server::SqlSession> Open() const {
        if (GetParam() == StoreKind::Postgres) {
            return std::make_unique<server::PostgresSqlSession>(store->Location().postgresUrl);
        }
        return std::make_unique<server::SqliteSqlSession>(store->Location().sqliteFile);
    }
    static std::int64_t Now() { return 1'800'000'000'000; }

    std::unique_ptr<ScratchStore> store;
    std::unique_ptr<server::SqlSession> first;
    std::unique_ptr<server::SqlSession> second;
};

TEST_P(AccountRaceTest, ASignUpThatLosesTheRaceForItsAddressHearsTheAddressIsInUse) {
    server::AccountStore winner(*first, Now, 3600, 86400);
    server::AccountStore loser(*second, Now, 3600, 86400);
    std::latch loserStarted(1);
    std::mutex mutex;
    std::condition_variable changed;
    bool committed = false;
    bool loserDone = false;
    bool loserDoneBeforeCommit = false;
    std::string loserError;
    std::thread other;
    // The winner's account is written but not yet committed when the loser looks for the
    // address: the loser cannot see it, and its own write must wait for the winner's.
    first->Transaction([&] {
        first->Execute(
            "INSERT INTO server_accounts (id, provider, email, email_key, password_hash, "
            "display_name, created_on) VALUES (?1, 'password', ?2, ?3, 'x', '', ?4)",
            {std::string("winner"), std::string("Racer@example.com"),
             std::string("racer@example.com"), Now()});
        other = std::thread([&] {
            loserStarted.count_down();
            std::string error;
            try {
                loser.CreateEmailAccount("racer@example.com", "hash");
                error = "none";
            } catch (const services::AuthException& e) {
                error = e.Code() == services::AuthErrorCode::EmailAlreadyInUse
                            ? "in use"
                            : std::string("auth: ") + e.what();
            } catch (const std::exception& e) {
                error = std::string("other: ") + e.what();
            }
            std::lock_guard lock(mutex);
            loserError = error;
            loserDone = true;
            loserDoneBeforeCommit = !committed;
            changed.notify_all();
        });
        // The loser gets its chance to finish while the winner's write is open; a store that
        // let it through without waiting ends the wait early, and the check below fails.
        loserStarted.wait();
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return loserDone; });
        committed = true;  // the transaction commits as this body returns
    });
    other.join();
    EXPECT_FALSE(loserDoneBeforeCommit) << "the loser did not wait for the winner's write";
    EXPECT_EQ(loserError, "in use");
    EXPECT_TRUE(winner.FindEmailAccount("racer@example.com").has_value());
}

INSTANTIATE_TEST_SUITE_P(Stores, AccountRaceTest,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return info.param == StoreKind::Postgres ? "Postgres" : "Sqlite";
                         });

}  // namespace
