/*
 * Sends HTTP requests to the server as an ordinary player, as an administrator and without a valid
 * token, and checks which are let through. The fixture seeds known documents before each test, and
 * the expected numbers depend on those seeds. One test runs a table of refused requests and
 * compares the stored data after each; the next walks through the matching requests that must
 * succeed. The last three cover how level numbers are handed out, two of them with threads
 * competing for one freed number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "server/support/players_fixture.h"

namespace {

using nlohmann::json;
using server_testing::HttpAnswer;
using server_testing::Player;
using server_testing::PlayersFixture;

// Two players, an administrator, and a world with one level of each player, a training level
// and a freed number.
class ServerAccess : public PlayersFixture {
protected:
    // The base must run first, because the ids of ann and bob are used here as document keys and
    // as authors.
    void SetUp() override {
        PlayersFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // seeding would go on in a skipped test.
        if (IsSkipped()) {
            return;
        }
        // Both players have role 0. Ann comes before Bob on the leaderboard by sign-in method as
        // well as by medals, 40 against 10.
        Seed("users", ann.userId, Record("Ann", "emailAndPassword", 40, 0));
        Seed("users", bob.userId, Record("Bob", "playGames", 10, 0));
        Seed("levels", "1", Level(ann.userId, 1));
        Seed("levels", "2", Level(bob.userId, 2));
        Seed("trainingLevels", "1", {{"title", "1"}, {"isTraining", true}});
        // Levels 1 and 2 exist and 3 does not, so 3 is a number that can be given out again.
        Seed("deletedLevels", "3",
             {{"author", bob.userId}, {"deletedOn", "2024-02-01T00:00:00.000Z"}});
    }

    // The role is the last argument, so a case can send a record that differs from the seeded one
    // in the role alone.
    static json Record(const char* name, const char* method, int medals, int role) {
        return {{"name", name},
                {"signInMethod", method},
                {"medalsTotal", medals},
                {"role", role},
                {"moneyTotal", 100}};
    }
    // The counters start at winnings 4 and fails 2, so a single allowed step gives 5 or 3.
    // Requests to publish pass id 0 and read the assigned number from the answer.
    static json Level(const std::string& author, int id) {
        return {{"id", id},
                {"author", author},
                {"title", "Level " + std::to_string(id)},
                {"winnings", 4},
                {"fails", 2}};
    }
};
QUORVELL_ON_BOTH_STORES(ServerAccess);

// Runs a table of requests, each with its expected status, and compares a snapshot of the stored
// data after each one, so a refusal that still wrote something fails too.
TEST_P(ServerAccess, ForbiddenRequestsAreRefusedAndChangeNothing) {
    // This token has the 64 characters of a real one but was never issued, while the next has the
    // wrong shape. Both must end in 401.
    const Player forged{"", std::string(64, 'a'), ""};
    const Player malformed{"", "not-a-token", ""};
    // This token was valid once. It is signed out before the snapshot is taken, so that step
    // cannot show up as a change.
    Player signedOut = SignInAnonymously();
    ASSERT_EQ(Send(signedOut, "POST", "/v1/auth/signout").status, 200);

    // The request is held as a function and sent only in the loop below, after the snapshot.
    // Building the table sends nothing.
    struct Case {
        const char* name;
        std::function<HttpAnswer()> send;
        long status;
    };
    const std::string bobRecord = "/v1/documents/users/" + bob.userId;
    const std::string annRecord = "/v1/documents/users/" + ann.userId;
    // The last rows also fix the order of the checks. A path with the broken escape %zz gives 400
    // even with an unknown token, and a closed collection without a token gives 401, not the 403 a
    // signed-in player gets.
    const Case cases[] = {
        {"another's record read", [&] { return Send(ann, "GET", bobRecord); }, 403},
        {"another's record written",
         [&] { return Send(ann, "PUT", bobRecord, Record("Bob", "playGames", 0, 0)); }, 403},
        {"another's record deleted", [&] { return Send(ann, "DELETE", bobRecord); }, 403},
        {"a self-raised role",
         [&] { return Send(ann, "PUT", annRecord, Record("Ann", "emailAndPassword", 40, 1)); },
         403},
        {"a self-raised role by update",
         [&] {
             // The role can be reached by replacing the record, by setting one field and by
             // incrementing it, so each of the three ways has its own row.
             return Send(ann, "PATCH", annRecord, {{"field", "role"}, {"value", 1}});
         },
         403},
        {"a self-raised role by increment",
         [&] {
             return Send(ann, "POST", annRecord + "/increment", {{"field", "role"}, {"by", 1}});
         },
         403},
        {"players listed beyond the leaderboard",
         [&] {
             // A signed-in player may query users only in the leaderboard form. This query has no
             // filter and no limit; the accepted one is in the next test.
             return Send(ann, "POST", "/v1/query", {{"collection", "users"}});
         },
         403},
        {"the leaderboard with anonymous players",
         [&] {
             return Send(
                 ann, "POST", "/v1/query",
                 {{"collection", "users"},
                  {"filters", {{{"field", "signInMethod"}, {"op", "=="}, {"value", "anonymous"}}}},
                  {"limit", 100}});
         },
         403},
        {"a training level by a player",
         [&] {
             // An administrator sends this same request in the next test and gets 200, so the
             // refusal depends on the caller and not on the document.
             return Send(ann, "PUT", "/v1/documents/trainingLevels/2", {{"title", "2"}});
         },
         403},
        {"a training level deleted by a player",
         [&] { return Send(ann, "DELETE", "/v1/documents/trainingLevels/1"); }, 403},
        {"another's level withdrawn", [&] { return Send(ann, "DELETE", "/v1/documents/levels/2"); },
         403},
        {"another's level overwritten",
         [&] { return Send(ann, "PUT", "/v1/documents/levels/2", Level(ann.userId, 2)); }, 403},
        {"a level published in another's name",
         [&] { return Send(ann, "PUT", "/v1/documents/levels/7", Level(bob.userId, 7)); }, 403},
        {"another's level retitled",
         [&] {
             return Send(ann, "PATCH", "/v1/documents/levels/2",
                         {{"field", "title"}, {"value", "Mine"}});
         },
         403},
        {"a counter raised by two",
         [&] {
             // Winnings is 4, so 6 is a step of two. The next test sends 5 for the same level and
             // is accepted.
             return Send(ann, "PATCH", "/v1/documents/levels/2",
                         {{"field", "winnings"}, {"value", 6}});
         },
         403},
        {"a counter incremented by two",
         [&] {
             return Send(ann, "POST", "/v1/documents/levels/2/increment",
                         {{"field", "fails"}, {"by", 2}});
         },
         403},
        {"a counter lowered",
         [&] {
             // The step has size one but goes down, from 2 to 1. Players may only count upwards.
             return Send(ann, "POST", "/v1/documents/levels/2/increment",
                         {{"field", "fails"}, {"by", -1}});
         },
         403},
        {"a freed number of another's level",
         [&] {
             // Level 2 still exists and is Bob's, so Ann may not mark its number as free, even
             // with herself as the author.
             return Send(ann, "PUT", "/v1/documents/deletedLevels/2",
                         {{"author", ann.userId}, {"deletedOn", "2024-03-01T00:00:00.000Z"}});
         },
         403},
        {"another's freed-number marker removed",
         [&] { return Send(ann, "DELETE", "/v1/documents/deletedLevels/3"); }, 403},
        {"a server collection read",
         [&] {
             return Send(ann, "POST", "/v1/query", {{"collection", "serverWithdrawnLevels"}});
         },
         403},
        {"a level published for another by the server",
         [&] { return Send(ann, "POST", "/v1/levels/publish", Level(bob.userId, 0)); }, 403},
        {"no token", [&] { return Client().Send("GET", "/v1/documents/levels/1"); }, 401},
        {"a forged token", [&] { return Send(forged, "GET", "/v1/documents/levels/1"); }, 401},
        {"a forged token on a malformed path (refused before any store is read)",
         [&] { return Send(forged, "GET", "/v1/documents/levels/%zz"); }, 400},
        {"no token on a document of a closed collection",
         [&] { return Client().Send("GET", "/v1/documents/serverWithdrawnLevels/1"); }, 401},
        {"a malformed token", [&] { return Send(malformed, "DELETE", "/v1/documents/levels/1"); },
         401},
        {"a signed-out token",
         [&] { return Send(signedOut, "PUT", "/v1/documents/levels/9", Level("x", 9)); }, 401},
    };
    // Taken after the last preparing request, so any later difference comes from a case in the
    // table.
    const json before = Snapshot();
    for (const Case& c : cases) {
        const HttpAnswer answer = c.send();
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.text;
        EXPECT_EQ(answer.ErrorDomain(), "server") << c.name;
        EXPECT_FALSE(answer.body["error"].value("message", "").empty()) << c.name;
        // Compared inside the loop, so the first name reported is the case that made the change.
        EXPECT_EQ(Snapshot(), before) << c.name;
    }

    // An expired token too, once the clock has moved past its hour.
    Advance(3601);
    // Ann's token was accepted as hers throughout the table, where she got 403. One second past
    // the 3600 it lasts, the same token gives 401.
    EXPECT_EQ(Send(ann, "GET", "/v1/documents/levels/1").status, 401);
    EXPECT_EQ(Snapshot(), before);
}

// The counterpart of the refusals above: similar requests, changed just enough to be allowed. The
// steps build on each other, since the counters of level 2 carry over from one request to the
// next.
TEST_P(ServerAccess, PlayersDoWhatTheGameNeeds) {
    // Their own record, without touching the role.
    const std::string annRecord = "/v1/documents/users/" + ann.userId;
    EXPECT_EQ(Send(ann, "GET", annRecord).body["data"]["name"], "Ann");
    // A full replacement carries the role as well. Sending the stored value 0 is accepted, while 1
    // is refused in the test above.
    EXPECT_EQ(Send(ann, "PUT", annRecord, Record("Ann", "emailAndPassword", 41, 0)).status, 200);
    EXPECT_EQ(Send(ann, "PATCH", annRecord, {{"field", "moneyTotal"}, {"value", 5}}).status, 200);
    EXPECT_EQ(Stored("users", ann.userId)["moneyTotal"], 5);

    // The leaderboard shows the others.
    const HttpAnswer board =
        Send(ann, "POST", "/v1/query",
             {{"collection", "users"},
              {"filters", {{{"field", "signInMethod"}, {"op", "!="}, {"value", "anonymous"}}}},
              {"orders",
               {{{"field", "signInMethod"}, {"direction", "asc"}},
                {{"field", "medalsTotal"}, {"direction", "desc"}}}},
              {"limit", 100}});
    ASSERT_EQ(board.status, 200) << board.text;
    // Stops the test here if the count is wrong, because the next lines index both entries.
    ASSERT_EQ(board.body["documents"].size(), 2u);
    // Sign-in method is the first sort key, and "emailAndPassword" sorts before "playGames".
    // Medals would decide only between players with the same method.
    EXPECT_EQ(board.body["documents"][0]["data"]["name"], "Ann");
    EXPECT_EQ(board.body["documents"][1]["data"]["name"], "Bob");

    // Another's level: read, and each result counted once, also two at once.
    EXPECT_EQ(Send(ann, "GET", "/v1/documents/levels/2").body["data"]["title"], "Level 2");
    EXPECT_EQ(
        Send(ann, "PATCH", "/v1/documents/levels/2", {{"field", "winnings"}, {"value", 5}}).status,
        200);
    // Ann's request moved winnings from 4 to 5. The administrator sends 5 again and the value
    // stays 5, so it is stored as sent and not added as another result.
    EXPECT_EQ(Send(admin, "PATCH", "/v1/documents/levels/2", {{"field", "winnings"}, {"value", 5}})
                  .status,
              200);
    EXPECT_EQ(Send(ann, "POST", "/v1/documents/levels/2/increment", {{"field", "fails"}, {"by", 1}})
                  .body["value"],
              3);
    EXPECT_EQ(Stored("levels", "2")["winnings"], 5);  // the administrator's plain write

    // Withdrawing one's own level and recording its number as free.
    EXPECT_EQ(Send(ann, "DELETE", "/v1/documents/levels/1").status, 200);
    // The level is deleted first, so its number is no longer in use when Ann marks it as free.
    EXPECT_EQ(Send(ann, "PUT", "/v1/documents/deletedLevels/1",
                   {{"author", ann.userId}, {"deletedOn", "2024-03-01T00:00:00.000Z"}})
                  .status,
              200);

    // Administrators write training levels and change roles.
    EXPECT_EQ(Send(admin, "PUT", "/v1/documents/trainingLevels/2", {{"title", "2"}}).status, 200);
    EXPECT_EQ(
        Send(admin, "PUT", "/v1/documents/users/" + bob.userId, Record("Bob", "playGames", 10, 2))
            .status,
        200);
    EXPECT_EQ(Stored("users", bob.userId)["role"], 2);
}

// Two threads publish at the same moment. Both must succeed, with different numbers, whichever of
// them comes first.
TEST_P(ServerAccess, TwoPublishersRacingForAFreedNumberGetDifferentNumbers) {
    Seed("levels", "4", Level(ann.userId, 4));  // four numbers in use, number 3 freed
    // Sized before the threads start, so each thread writes only its own element and no lock is
    // needed.
    std::vector<long> status(2);
    std::vector<json> ids(2);
    std::vector<std::thread> publishers;
    const Player authors[] = {ann, bob};
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop changes it. The rest is captured by
        // reference and must stay alive until the joins. Each thread has its own client.
        publishers.emplace_back([&, i] {
            server_testing::HttpTestClient client(BaseUrl());
            const HttpAnswer answer = client.Json(
                "POST", "/v1/levels/publish", Level(authors[i].userId, 0), authors[i].accessToken);
            status[i] = answer.status;
            ids[i] = answer.body["id"];
        });
    }
    for (auto& publisher : publishers) {
        publisher.join();
    }
    // Checked before the ids are converted to int, because a refused request would have no number
    // to convert.
    ASSERT_EQ(status, (std::vector<long>{200, 200}));
    // One takes freed number 3, the other the count of levels (3) plus one, which is in use
    // (4), so the next one.
    std::vector<int> numbers{ids[0].get<int>(), ids[1].get<int>()};
    // Either author may get 3, so the numbers are sorted before they are compared.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{3, 5}));
    // The freed number went to one of them, its marker is gone, and each level is its author's.
    EXPECT_TRUE(Stored("deletedLevels", "3").is_null());
    // The number returned to each author must lead to that author's own level, which would fail if
    // one had overwritten the other.
    for (int i = 0; i < 2; ++i) {
        const json stored = Stored("levels", ids[i].dump());
        EXPECT_EQ(stored["author"], authors[i].userId);
        EXPECT_EQ(stored["id"], ids[i]);
    }
}

// Writes the document directly instead of using the publish request, so the server does not choose
// the number. The later writer finds a level of another author and gets 403.
TEST_P(ServerAccess, TwoAuthorsWritingOneFreedNumberNeverOverwriteEachOther) {
    // The game's own numbering: both read freed number 3 and write levels/3 at once.
    std::vector<long> status(2);
    std::vector<std::thread> writers;
    const Player authors[] = {ann, bob};
    for (int i = 0; i < 2; ++i) {
        writers.emplace_back([&, i] {
            server_testing::HttpTestClient client(BaseUrl());
            status[i] = client
                            .Json("PUT", "/v1/documents/levels/3", Level(authors[i].userId, 3),
                                  authors[i].accessToken)
                            .status;
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // Sorting makes the expected pair {200, 403} independent of which writer won.
    std::sort(status.begin(), status.end());
    EXPECT_EQ(status, (std::vector<long>{200, 403}));
    const json stored = Stored("levels", "3");
    EXPECT_TRUE(stored["author"] == ann.userId || stored["author"] == bob.userId);
    EXPECT_TRUE(Stored("deletedLevels", "3").is_null());  // taken with the first write
}

TEST_P(ServerAccess, PublishingTakesTheOldestFreedNumberThenTheNextOne) {
    // With 4 and 7 added, four levels exist. Two publishes make six, so the count plus one is 7,
    // which is taken.
    Seed("levels", "4", Level(ann.userId, 4));
    Seed("levels", "7", Level(ann.userId, 7));
    // It has the earliest date of the markers, so it would be chosen first if the server did not
    // check that the key is a number.
    Seed("deletedLevels", "7x",
         {{"author", ann.userId}, {"deletedOn", "2023-01-01T00:00:00.000Z"}});
    Seed("deletedLevels", "5", {{"author", ann.userId}, {"deletedOn", "2024-01-01T00:00:00.000Z"}});
    std::vector<json> taken;
    for (int i = 0; i < 3; ++i) {
        // Sent one after another, because the order in which the numbers come out is what is being
        // tested.
        taken.push_back(Send(ann, "POST", "/v1/levels/publish", Level(ann.userId, 0)).body["id"]);
    }
    // "7x" names no number and is dropped; 5 was freed before 3; then the count of levels (6)
    // plus one is in use, so the next number.
    EXPECT_EQ(taken, (std::vector<json>{5, 3, 8}));
    // Empty means that the two used markers and the dropped "7x" are all gone.
    EXPECT_EQ(Snapshot()["deletedLevels"], json::object());
}

}  // namespace
