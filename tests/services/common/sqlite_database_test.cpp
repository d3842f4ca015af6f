#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "services/common/sqlite_database.h"
#include "services/settings/temp_folder.h"

namespace {

// The store and the sign-in service open the same new file at the same moment on their
// own workers when a player starts the game for the first time.
TEST(SqliteDatabaseTest, ConnectionsOpeningANewFileTogetherAllSucceed) {
    testing_support::TempFolder folder;
    constexpr int ROUNDS = 30;
    constexpr int CONNECTIONS = 4;
    for (int round = 0; round < ROUNDS; ++round) {
        const auto file = folder.Path() / ("round-" + std::to_string(round) + ".db");
        std::atomic<int> ready{0};
        std::vector<std::string> failures(CONNECTIONS);
        std::vector<std::thread> threads;
        for (int i = 0; i < CONNECTIONS; ++i) {
            threads.emplace_back([&, i] {
                ready.fetch_add(1);
                while (ready.load() < CONNECTIONS) {
                }
                try {
                    services::SqliteDatabase database(file);
                } catch (const std::exception& e) {
                    failures[static_cast<size_t>(i)] = e.what();
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (const std::string& failure : failures) {
            EXPECT_EQ(failure, "") << "round " << round;
        }
    }
}

}  // namespace
