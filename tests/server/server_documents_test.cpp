/*
 * Exercises the document, query and count endpoints over HTTP and checks the answers against what
 * was written, once for each store. SetUp signs in an anonymous player, and the helpers Put, Get
 * and Ids send that player's token; a test that needs wider rights replaces the player before
 * asking. Data comes in either through the endpoints, where the player's rights apply, or through
 * Seed, which puts it straight into the store. Results are read back through the endpoints, or
 * through Stored and Snapshot when the store itself has to be judged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/support/backend_fixture.h"

namespace {

using nlohmann::json;
using server_testing::BackendFixture;
using server_testing::HttpAnswer;
using server_testing::Player;

class ServerDocuments : public BackendFixture {
protected:
    // The base SetUp has to run first, since it may skip the test. A skip only returns from the
    // base function, so without this check the sign-in would still be tried on a test that is not
    // to run.
    void SetUp() override {
        BackendFixture::SetUp();
        if (!IsSkipped()) {
            player = SignInAnonymously();
        }
    }

    // The path goes into the URL as it is given, so an id with spaces or quotes must be
    // percent-encoded by the caller. The token is read at the moment of the call, so assigning a
    // new player changes who asks from then on.
    HttpAnswer Put(const std::string& path, const json& data) {
        return Client().Json("PUT", "/v1/documents/" + path, data, player.accessToken);
    }
    HttpAnswer Get(const std::string& path) {
        return Client().Send("GET", "/v1/documents/" + path, "", player.accessToken);
    }
    // The ids a query finds, in order.
    std::vector<std::string> Ids(const json& query) {
        const HttpAnswer answer = Client().Json("POST", "/v1/query", query, player.accessToken);
        // An ASSERT returns without a value and so cannot stand in a function that returns a list.
        // The failure is recorded here together with the server's text.
        EXPECT_EQ(answer.status, 200) << answer.text;
        std::vector<std::string> ids;
        for (const auto& document : answer.body["documents"]) {
            ids.push_back(document["id"]);
        }
        return ids;
    }

    Player player;
};
QUORVELL_ON_BOTH_STORES(ServerDocuments);

TEST_P(ServerDocuments, CanWriteReadUpdateAndDeleteADocument) {
    // The author is the signed-in player's own id. The zero is the start for the increment below,
    // and the null shows that a field without a value is still a field.
    const json level{{"author", player.userId},
                     {"title", "Nebula"},
                     {"winnings", 0},
                     {"ratio", 0.25},
                     {"levelObjects", json::array({{{"type", "planet"}}})},
                     {"createdOn", "2024-05-01T10:00:00.000Z"},
                     {"missing", nullptr}};
    ASSERT_EQ(Put("levels/1", level).status, 200);
    HttpAnswer read = Get("levels/1");
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.body["exists"], true);
    EXPECT_EQ(read.body["id"], "1");
    // JSON objects are equal only with the same keys, so "missing" has to come back as a null and
    // not be left out.
    EXPECT_EQ(read.body["data"], level);

    const HttpAnswer update =
        Client().Json("PATCH", "/v1/documents/levels/1", {{"field", "title"}, {"value", "Quasar"}},
                      player.accessToken);
    ASSERT_EQ(update.status, 200) << update.text;
    const HttpAnswer increment =
        Client().Json("POST", "/v1/documents/levels/1/increment",
                      {{"field", "winnings"}, {"by", 3}}, player.accessToken);
    ASSERT_EQ(increment.status, 200) << increment.text;
    // The answer to an increment carries the new total, 0 + 3 = 3, and not the amount added.
    EXPECT_EQ(increment.body["value"], 3);
    read = Get("levels/1");
    EXPECT_EQ(read.body["data"]["title"], "Quasar");
    EXPECT_EQ(read.body["data"]["winnings"], 3);
    EXPECT_EQ(read.body["data"]["ratio"], 0.25);
    // Changed field by field, it still reads as the embedded store writes it, on both stores.
    json changed = level;
    changed["title"] = "Quasar";
    changed["winnings"] = 3;
    // The text is compared because parsed JSON would hide differences in key order and number
    // spelling. The dump sorts its keys, author first and winnings last, so the changed document
    // must come back in sorted order too, whichever field was changed last.
    EXPECT_EQ(read.text, R"({"exists":true,"id":"1","data":)" + changed.dump() + "}");

    // A whole write replaces everything.
    ASSERT_EQ(Put("levels/1", {{"author", player.userId}}).status, 200);
    // Title, winnings and the other earlier fields must be gone: a whole write does not merge with
    // what was there.
    EXPECT_EQ(Get("levels/1").body["data"], json({{"author", player.userId}}));

    ASSERT_EQ(Client().Send("DELETE", "/v1/documents/levels/1", "", player.accessToken).status,
              200);
    read = Get("levels/1");
    // Reading a deleted document still gives a body with data in it, an empty object and not null,
    // so a caller can look up fields without a special case.
    EXPECT_EQ(read.body["exists"], false);
    EXPECT_EQ(read.body["data"], json::object());
    // Deleting what is not there is no error.
    EXPECT_EQ(Client().Send("DELETE", "/v1/documents/levels/1", "", player.accessToken).status,
              200);
}

TEST_P(ServerDocuments, AReadAnswersEveryKindOfValueAsWritten) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a store that
    // passed it through a double would give back 9007199254740992. The text mixes UTF-8 with
    // characters JSON must escape, and the last field has an empty key, which JSON allows.
    const json data{{"text", "Ünïcode ✓ \"quoted\" back\\slash\nline\ttab\u0001"},
                    {"empty", ""},
                    {"whole", 9007199254740993},
                    {"negative", -42},
                    {"fraction", 0.1},
                    {"tiny", 1.5e-12},
                    {"wholeFraction", 5.0},
                    {"yes", true},
                    {"no", false},
                    {"nothing", nullptr},
                    {"list", json::array({1, "two", json::array(), json::object()})},
                    {"nested", {{"a", {{"b", {{"c", "deep"}}}}}}},
                    {"", "empty key"}};
    ASSERT_EQ(Put("trainingLevels/kinds", data).status, 403);  // players write no training
    // Seed is not held to the player's rights that just refused the Put, so the document gets in
    // and the read can be tested alone.
    Seed("trainingLevels", "kinds", data);
    const HttpAnswer read = Get("trainingLevels/kinds");
    ASSERT_EQ(read.status, 200) << read.text;
    EXPECT_EQ(read.body["exists"], true);
    EXPECT_EQ(read.body["id"], "kinds");
    EXPECT_EQ(read.body["data"], data);
    // The JSON library holds 5 and 5.0 to be equal, so the comparison above would pass even if the
    // fraction had become an integer. Only the type check notices that.
    EXPECT_TRUE(read.body["data"]["wholeFraction"].is_number_float());
    // The very bytes the embedded store keeps, from either store: the same level reads the
    // same everywhere.
    EXPECT_EQ(read.text, R"({"exists":true,"id":"kinds","data":)" + data.dump() + "}");
}

// Neither a field update nor an increment creates the document it names. Both answer 404, and the
// update's error is also pinned to its domain and code, which a client can tell apart without
// reading the message.
TEST_P(ServerDocuments, ChangingAMissingDocumentIsNotFound) {
    const HttpAnswer update =
        Client().Json("PATCH", "/v1/documents/levels/9", {{"field", "title"}, {"value", "x"}},
                      player.accessToken);
    EXPECT_EQ(update.status, 404);
    EXPECT_EQ(update.ErrorDomain(), "storage");
    EXPECT_EQ(update.ErrorCode(), 2);
    const HttpAnswer increment =
        Client().Json("POST", "/v1/documents/levels/9/increment",
                      {{"field", "winnings"}, {"by", 1}}, player.accessToken);
    EXPECT_EQ(increment.status, 404);
    // Reads the id again after both attempts, to show that neither left a new document behind.
    EXPECT_TRUE(Get("levels/9").body["exists"] == false);
}

TEST_P(ServerDocuments, IdsAndNamesAreTakenLiterally) {
    // The quote would end a string literal if the id were pasted into SQL text. Here it has to be
    // stored, found and returned as plain characters.
    const std::string strange = "a b'; DROP TABLE documents; --";
    // The same id as a URL carries it: %20 is the space, %27 the quote and %3B the semicolon. The
    // server must decode it once before the lookup.
    const std::string encoded = "a%20b%27%3B%20DROP%20TABLE%20documents%3B%20--";
    Seed("trainingLevels", strange, {{"title", strange}});
    const HttpAnswer read = Get("trainingLevels/" + encoded);
    ASSERT_EQ(read.status, 200) << read.text;
    EXPECT_EQ(read.body["id"], strange);
    EXPECT_EQ(read.body["data"]["title"], strange);
    // "zz" is not a pair of hex digits, so the path cannot be decoded. That is a bad request, not
    // an id that was not found.
    EXPECT_EQ(Get("trainingLevels/%zz").status, 400);
}

TEST_P(ServerDocuments, QueriesFilterOrderAndLimitAsTheEmbeddedStore) {
    // Any shape of query, as an administrator may ask it.
    player = SignInAdministrator();
    struct Row {
        const char* id;
        json data;
    };
    // The rows are built for the edge cases below: 3 and 5 share one updatedOn, 4 has no updatedOn
    // and holds text where the others hold a number, and 2 holds a fraction among whole numbers.
    const Row rows[] = {
        {"1", {{"author", "ann"}, {"updatedOn", "2024-01-03T00:00:00.000Z"}, {"winnings", 5}}},
        {"2", {{"author", "bob"}, {"updatedOn", "2024-01-01T00:00:00.000Z"}, {"winnings", 2.5}}},
        {"3", {{"author", "ann"}, {"updatedOn", "2024-01-02T00:00:00.000Z"}, {"winnings", 9}}},
        {"4", {{"author", "cid"}, {"winnings", "many"}}},
        {"5", {{"author", "ann"}, {"updatedOn", "2024-01-02T00:00:00.000Z"}, {"winnings", 1}}},
    };
    for (const Row& row : rows) {
        Seed("levels", row.id, row.data);
    }
    struct Case {
        const char* name;
        json query;
        std::vector<std::string> ids;
    };
    // The JSON library turns a braced list into an object only if each element is a pair that
    // starts with a string. A list of these finished objects therefore stays an array, as
    // "filters" needs, even with two of them.
    const auto filter = [](const char* field, const char* op, json value) {
        return json{{"field", field}, {"op", op}, {"value", value}};
    };
    const auto order = [](const char* field, const char* direction) {
        return json{{"field", field}, {"direction", direction}};
    };
    // Equal sort values fall back to the id: ann's levels come as 1 (3 January), then 3 and 5,
    // both 2 January. In the range case 5, 2.5 and 1 pass the filters, ascending order gives ids
    // 5, 2, 1, and the limit of 2 cuts off the last. Row 4 drops out of number comparisons and of
    // "!=" on updatedOn, yet sorting alone keeps it and puts it first.
    const Case cases[] = {
        {"everything by id", {{"collection", "levels"}}, {"1", "2", "3", "4", "5"}},
        {"author list, newest first",
         {{"collection", "levels"},
          {"filters", {filter("author", "==", "ann")}},
          {"orders", {order("updatedOn", "desc")}}},
         {"1", "3", "5"}},
        {"numbers only compare with numbers",
         {{"collection", "levels"}, {"filters", {filter("winnings", ">", 2)}}},
         {"1", "2", "3"}},
        {"1 equals 1.0",
         {{"collection", "levels"}, {"filters", {filter("winnings", "==", 1.0)}}},
         {"5"}},
        {"!= needs the field",
         {{"collection", "levels"}, {"filters", {filter("updatedOn", "!=", "x")}}},
         {"1", "2", "3", "5"}},
        {"range and limit",
         {{"collection", "levels"},
          {"filters", {filter("winnings", ">=", 1), filter("winnings", "<", 9)}},
          {"orders", {order("winnings", "asc")}},
          {"limit", 2}},
         {"5", "2"}},
        {"missing field first when ascending",
         {{"collection", "levels"}, {"orders", {order("updatedOn", "asc")}}},
         {"4", "2", "3", "5", "1"}},
        {"other collection is empty", {{"collection", "deletedLevels"}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(c.query), c.ids) << c.name;
    }
    const HttpAnswer count =
        Client().Json("POST", "/v1/count",
                      {{"collection", "levels"}, {"filters", {filter("author", "==", "ann")}}},
                      player.accessToken);
    ASSERT_EQ(count.status, 200) << count.text;
    EXPECT_EQ(count.body["count"], 3);
    const HttpAnswer limited = Client().Json(
        "POST", "/v1/count", {{"collection", "levels"}, {"limit", 2}}, player.accessToken);
    // A limit caps the count as well: five levels are stored and two are counted.
    EXPECT_EQ(limited.body["count"], 2);
}

TEST_P(ServerDocuments, TheLeaderboardListsEveryoneButAnonymousPlayersInBothDirections) {
    player = SignInAdministrator();  // a player asks only the game's direction
    // The sign-in methods cover several JSON kinds as well as a missing and a null field.
    // "Anonymous" with a capital is a different value from "anonymous", so that player stays on
    // the board.
    const std::pair<const char*, json> players[] = {
        {"anon1", {{"signInMethod", "anonymous"}, {"medalsTotal", 900}}},
        {"anon2", {{"signInMethod", "anonymous"}, {"medalsTotal", 800}}},
        {"mail1", {{"signInMethod", "emailAndPassword"}, {"medalsTotal", 5}}},
        {"mail2", {{"signInMethod", "emailAndPassword"}, {"medalsTotal", 7}}},
        {"mail3", {{"signInMethod", "emailAndPassword"}, {"medalsTotal", 7}}},
        {"play1", {{"signInMethod", "playGames"}, {"medalsTotal", 3}}},
        {"upper", {{"signInMethod", "Anonymous"}, {"medalsTotal", 1}}},
        {"short", {{"signInMethod", "a"}, {"medalsTotal", 1}}},
        {"number", {{"signInMethod", 3}, {"medalsTotal", 2}}},
        {"flag", {{"signInMethod", true}, {"medalsTotal", 4}}},
        {"missing", {{"medalsTotal", 50}}},
        {"null", {{"signInMethod", nullptr}, {"medalsTotal", 60}}},
    };
    for (const auto& [id, data] : players) {
        Seed("users", id, data);
    }
    // The direction turns only the order of the sign-in methods; medals run from high to low
    // within a method either way.
    const auto board = [](const char* direction, int limit) {
        return json{
            {"collection", "users"},
            {"filters", {{{"field", "signInMethod"}, {"op", "!="}, {"value", "anonymous"}}}},
            {"orders",
             {{{"field", "signInMethod"}, {"direction", direction}},
              {{"field", "medalsTotal"}, {"direction", "desc"}}}},
            {"limit", limit}};
    };
    struct Case {
        const char* direction;
        int limit;
        std::vector<std::string> ids;
    };
    // Ascending, the boolean comes before the number and the number before text, and text goes by
    // bytes, so "Anonymous" precedes "a". Of the twelve players, the two anonymous ones and those
    // with a missing or null method fall out, which leaves eight. mail2 and mail3 tie at 7 medals
    // and keep id order in both directions; the limits of 5 ascending and 2 descending cut right
    // between them.
    const Case cases[] = {
        {"asc", 100, {"flag", "number", "upper", "short", "mail2", "mail3", "mail1", "play1"}},
        {"asc", 3, {"flag", "number", "upper"}},
        {"asc", 5, {"flag", "number", "upper", "short", "mail2"}},
        {"desc", 100, {"play1", "mail2", "mail3", "mail1", "short", "upper", "number", "flag"}},
        {"desc", 2, {"play1", "mail2"}},
    };
    for (const Case& c : cases) {
        const json query = board(c.direction, c.limit);
        EXPECT_EQ(Ids(query), c.ids) << c.direction << " " << c.limit;
        // The count gets the very query that was listed, limit included, so it must equal the
        // length of that list.
        const HttpAnswer count = Client().Json("POST", "/v1/count", query, player.accessToken);
        ASSERT_EQ(count.status, 200) << count.text;
        EXPECT_EQ(count.body["count"], c.ids.size()) << c.direction << " " << c.limit;
    }
}

TEST_P(ServerDocuments, APlayerAsksOnlyTheQueryShapesAnIndexServes) {
    const auto order = [](const char* field, const char* direction) {
        return json{{"field", field}, {"direction", direction}};
    };
    const json notAnonymous{{"field", "signInMethod"}, {"op", "!="}, {"value", "anonymous"}};
    const json mine{{"field", "author"}, {"op", "=="}, {"value", player.userId}};
    struct Case {
        const char* name;
        json query;
        int status;
    };
    // The two refusals differ. A query on users that has the filter and limit but lacks the order
    // by medals gets 400, while the one without a limit gets 403. On levels, an order or filter on
    // a counter is refused with 400, although listing the whole collection is allowed.
    const Case cases[] = {
        {"leaderboard by sign-in method",
         {{"collection", "users"},
          {"filters", {notAnonymous}},
          {"orders", {order("signInMethod", "asc"), order("medalsTotal", "desc")}},
          {"limit", 100}},
         200},
        {"leaderboard by medals",
         {{"collection", "users"},
          {"filters", {notAnonymous}},
          {"orders", {order("medalsTotal", "desc")}},
          {"limit", 100}},
         200},
        {"own levels",
         {{"collection", "levels"}, {"filters", {mine}}, {"orders", {order("updatedOn", "desc")}}},
         200},
        {"every level", {{"collection", "levels"}}, 200},
        {"oldest freed number",
         {{"collection", "deletedLevels"}, {"orders", {order("deletedOn", "asc")}}, {"limit", 1}},
         200},
        {"leaderboard by sign-in method only",
         {{"collection", "users"},
          {"filters", {notAnonymous}},
          {"orders", {order("signInMethod", "asc")}},
          {"limit", 100}},
         400},
        {"leaderboard without a limit",
         {{"collection", "users"},
          {"filters", {notAnonymous}},
          {"orders", {order("medalsTotal", "desc")}}},
         403},  // not the leaderboard at all
        {"levels by an unindexed field",
         {{"collection", "levels"}, {"orders", {order("winnings", "desc")}}},
         400},
        {"levels filtered on a counter",
         {{"collection", "levels"}, {"filters", {{{"field", "fails"}, {"op", ">"}, {"value", 1}}}}},
         400},
    };
    for (const Case& c : cases) {
        // Counting has to accept and refuse the same shapes as listing, so each case is sent to
        // both endpoints.
        for (const char* path : {"/v1/query", "/v1/count"}) {
            const HttpAnswer answer = Client().Json("POST", path, c.query, player.accessToken);
            EXPECT_EQ(answer.status, c.status) << c.name << " " << path << ": " << answer.text;
            // Malformed requests are answered 400 too. The text shows that the query was
            // understood and refused for its shape.
            if (c.status == 400) {
                EXPECT_NE(answer.text.find("is asked in one of these shapes"), std::string::npos)
                    << answer.text;
            }
        }
    }
}

TEST_P(ServerDocuments, MalformedRequestsSayWhatIsWrong) {
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        std::string body;
        long status;
    };
    // Bodies are raw text because broken JSON cannot be built with the JSON type. A path that
    // matches no endpoint gives 404, while a document path with a method it does not take gives
    // 405.
    const Case cases[] = {
        {"document not an object", "PUT", "/v1/documents/levels/1", "[1]", 400},
        {"broken JSON", "PUT", "/v1/documents/levels/1", "{\"author\":", 400},
        {"update without value", "PATCH", "/v1/documents/levels/1", R"({"field": "title"})", 400},
        {"increment by a fraction", "POST", "/v1/documents/levels/1/increment",
         R"({"field": "winnings", "by": 0.5})", 400},
        {"unknown operator", "POST", "/v1/query",
         R"({"collection": "levels", "filters": [{"field": "a", "op": "~", "value": 1}]})", 400},
        {"query without collection", "POST", "/v1/query", R"({"limit": 3})", 400},
        {"bad direction", "POST", "/v1/query",
         R"({"collection": "levels", "orders": [{"field": "a", "direction": "up"}]})", 400},
        {"no id", "GET", "/v1/documents/levels", "", 404},
        {"wrong method", "POST", "/v1/documents/levels/1", "{}", 405},
        {"unknown endpoint", "GET", "/v1/nothing", "", 404},
    };
    // Taken after SetUp has signed the player in, so that sign-in does not show up as a difference
    // at the end.
    const json before = Snapshot();
    for (const Case& c : cases) {
        const HttpAnswer answer = Client().Send(c.method, c.path, c.body, player.accessToken);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.text;
        EXPECT_FALSE(answer.body["error"].value("message", "").empty()) << c.name;
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(ServerDocuments, ALargeBodyIsRefused) {
    // Five mebibytes of text inside well-formed JSON, so a parse error cannot be the reason for
    // the refusal.
    const std::string huge = "{\"author\": \"" + std::string(5 * 1024 * 1024, 'x') + "\"}";
    const HttpAnswer answer =
        Client().Send("PUT", "/v1/documents/levels/1", huge, player.accessToken);
    EXPECT_EQ(answer.status, 413);
    // Stored gives null for a document that does not exist: the refused body left nothing behind.
    EXPECT_TRUE(Stored("levels", "1").is_null());
}

}  // namespace
