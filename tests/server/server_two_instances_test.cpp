/*
 * Checks that two servers sharing one store lose no counts and give out no level number twice
 * under concurrent load. Eight player threads alternate between the servers, first adding results
 * to one level and then publishing levels of their own. The threads just record statuses and
 * numbers; the main thread joins them and then compares the totals with the store.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/support/backend_fixture.h"

namespace {

using nlohmann::json;
using server_testing::BackendFixture;
using server_testing::HttpAnswer;
using server_testing::HttpTestClient;
using server_testing::Player;

// Two servers on one store, as two machines on one database run them: each with its own
// connections, nothing shared but the store.
class TwoServers : public BackendFixture {};
QUORVELL_ON_BOTH_STORES(TwoServers);

TEST_P(TwoServers, ServeTogetherAndCountExactly) {
    std::string twinUrl;
    // Held until the end of the test, because the threads send half of their requests to this
    // server.
    const auto twin = StartTwin(twinUrl);
    const Player author = SignInAnonymously();
    // Level 1 is taken before the threads start, so the first published level must get number 2.
    Seed("levels", "1", {{"id", 1}, {"author", author.userId}, {"winnings", 0}, {"fails", 0}});

    constexpr int PLAYERS = 8;
    constexpr int FINISHES = 25;  // each player's results on level 1
    constexpr int PUBLISHED = 4;  // each player's new levels
    std::vector<Player> players;
    for (int i = 0; i < PLAYERS; ++i) {
        players.push_back(SignInAnonymously());
    }
    // Sized before the threads start, and each thread writes to its own element, so no lock is
    // needed.
    std::vector<std::vector<long>> numbers(PLAYERS);
    std::vector<int> refusals(PLAYERS, 0);
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < PLAYERS; ++i) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference and stays valid, since the threads are joined below.
        threads.emplace_back([&, i] {
            // Every other request goes to the other server.
            HttpTestClient clients[2] = {HttpTestClient(BaseUrl()), HttpTestClient(twinUrl)};
            const Player& me = players[i];
            for (int n = 0; n < FINISHES; ++n) {
                HttpTestClient& client = clients[n % 2];
                long status = 0;
                // Even players send a new total and odd ones an increment, so both ways of
                // counting run against each other.
                if (i % 2 == 0) {
                    // The game's way: the count it loaded plus one.
                    const HttpAnswer level =
                        client.Send("GET", "/v1/documents/levels/1", "", me.accessToken);
                    // Another player may count between this read and the PATCH: two can load 10
                    // and both send 11. The exact total expected below means that both must still
                    // be counted.
                    const int loaded = level.body["data"].value("winnings", -1);
                    status =
                        client
                            .Json("PATCH", "/v1/documents/levels/1",
                                  {{"field", "winnings"}, {"value", loaded + 1}}, me.accessToken)
                            .status;
                } else {
                    status = client
                                 .Json("POST", "/v1/documents/levels/1/increment",
                                       {{"field", "winnings"}, {"by", 1}}, me.accessToken)
                                 .status;
                }
                // Tallied here and checked after the join, so a refusal does not stop the other
                // requests.
                refusals[i] += status == 200 ? 0 : 1;
            }
            for (int n = 0; n < PUBLISHED; ++n) {
                // Adding the player's index makes neighbours start on different servers, so both
                // give out numbers at the same time.
                const HttpAnswer published = clients[(n + i) % 2].Json(
                    "POST", "/v1/levels/publish", {{"author", me.userId}, {"title", "Mine"}},
                    me.accessToken);
                refusals[i] += published.status == 200 ? 0 : 1;
                // A missing id is recorded as 0, which the check for a lowest number of 2 would
                // then catch.
                numbers[i].push_back(published.body.value("id", 0L));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    for (int i = 0; i < PLAYERS; ++i) {
        EXPECT_EQ(refusals[i], 0) << "player " << i;
    }
    // 8 players with 25 results each make 200.
    EXPECT_EQ(Stored("levels", "1")["winnings"], PLAYERS * FINISHES);
    std::set<long> taken;
    for (const auto& mine : numbers) {
        taken.insert(mine.begin(), mine.end());
    }
    // Every level got a number of its own: 2, 3, ... with none skipped or given twice.
    ASSERT_EQ(taken.size(), static_cast<size_t>(PLAYERS * PUBLISHED));
    // 32 different numbers from 2 to 33 leave no room for a gap.
    EXPECT_EQ(*taken.begin(), 2);
    EXPECT_EQ(*taken.rbegin(), PLAYERS * PUBLISHED + 1);
    for (const long number : taken) {
        // Also checks that each document carries the number it is stored under.
        EXPECT_EQ(Stored("levels", std::to_string(number))["id"], number);
    }
    std::printf("two servers, %d players: %d counted results and %d published levels in %.2f s\n",
                PLAYERS, PLAYERS * FINISHES, PLAYERS * PUBLISHED, seconds);
}

}  // namespace
