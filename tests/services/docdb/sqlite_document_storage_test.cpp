/*
 * Runs a SQLite-backed document store on a real database file and checks its filters, sort order,
 * counts, single-field changes, refused arguments and failed writes. Each test opens its own
 * storage on a path in the fixture's temporary folder, writes JSON documents and compares the ids
 * or documents it reads back. Most queries start from one helper that builds a filter, and another
 * reduces the answer to ids, so a comparison covers both which documents match and their order.
 * Two tests go through the storage's own SQLite handle, to read a query plan and to cap the file's
 * size, and one opens a second connection to hold the database.
 */
#include "services/docdb/sqlite_document_storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/docdb/document_query_sql.h"
#include "services/settings/temp_folder.h"

namespace {

using nlohmann::json;
using services::FilterOperator;
using services::QueryRequest;
using services::SortDirection;
using services::SqliteDocumentStorage;
using services::StorageError;
using services::StorageErrorCode;
using testing_support::TempFolder;

// Keeps the order of the answer and any repeated id, so comparing with a list of ids also catches
// a wrong sort or a document returned twice.
std::vector<std::string> Ids(const std::vector<SqliteDocumentStorage::StoredDocument>& found) {
    std::vector<std::string> ids;
    for (const auto& document : found) {
        ids.push_back(document.id);
    }
    return ids;
}

// Builds a request with a single filter and neither order nor limit; tests that need those set
// them on the returned copy.
QueryRequest Where(const std::string& collection, const std::string& field, FilterOperator op,
                   json value) {
    QueryRequest request;
    request.collection = collection;
    request.filters.push_back({field, op, std::move(value)});
    return request;
}

// GoogleTest constructs a new fixture object for each test, so no test sees another's documents.
class SqliteDocumentStorageTest : public ::testing::Test {
protected:
    // Must stay declared before `file`, whose initialiser calls folder.Path(); members are
    // initialised in declaration order. The storages are locals of the test bodies, so they are
    // destroyed before this folder is.
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "quorvell.db";
};

TEST_F(SqliteDocumentStorageTest, CheckFiltersCompareNumbersAsNumbersAndStringsAsStrings) {
    SqliteDocumentStorage storage(file);
    // One field with every kind of value the filters must tell apart: integers, fractions, numeric
    // text, a boolean, null, and no field at all ("f"). "a" and "h" hold 5 and 5.0, which have to
    // compare as equal.
    const std::vector<std::pair<std::string, json>> documents = {
        {"a", {{"n", 5}}},       {"b", {{"n", 10}}},   {"c", {{"n", "7"}}},
        {"d", {{"n", 2.5}}},     {"e", {{"n", true}}}, {"f", json::object()},
        {"g", {{"n", nullptr}}}, {"h", {{"n", 5.0}}},  {"i", {{"n", "10"}}},
    };
    for (const auto& [id, data] : documents) {
        storage.Set("things", id, data);
    }
    struct Case {
        FilterOperator op;
        json value;
        std::vector<std::string> expected;
    };
    // A comparison matches values of its own kind: below 9 are 5, 2.5 and 5.0, but not the text
    // "7" nor true. Texts compare character by character, so "10" is below "9" and is not above
    // "5". NotEqualTo 5 keeps the text "7" and true, yet drops "g" (null) and "f" (no field);
    // NotEqualTo null drops the same two. The queries set no order, and the ids are expected in
    // ascending order.
    const std::vector<Case> cases = {
        {FilterOperator::EqualTo, 5, {"a", "h"}},
        {FilterOperator::EqualTo, "7", {"c"}},
        {FilterOperator::EqualTo, true, {"e"}},
        {FilterOperator::EqualTo, nullptr, {"g"}},
        {FilterOperator::NotEqualTo, 5, {"b", "c", "d", "e", "i"}},
        {FilterOperator::NotEqualTo, nullptr, {"a", "b", "c", "d", "e", "h", "i"}},
        {FilterOperator::LessThan, 9, {"a", "d", "h"}},
        {FilterOperator::LessThan, "9", {"c", "i"}},
        {FilterOperator::LessThanOrEqualTo, 5, {"a", "d", "h"}},
        {FilterOperator::GreaterThan, 5, {"b"}},
        {FilterOperator::GreaterThanOrEqualTo, 2.5, {"a", "b", "d", "h"}},
        {FilterOperator::GreaterThan, "5", {"c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("operator " + std::to_string(static_cast<int>(c.op)) + " " + c.value.dump());
        const QueryRequest request = Where("things", "n", c.op, c.value);
        EXPECT_EQ(Ids(storage.Query(request)), c.expected);
        // Count has to apply the same filter as Query, so both are held to one expected list.
        EXPECT_EQ(storage.Count(request), static_cast<std::int64_t>(c.expected.size()));
    }
}

TEST_F(SqliteDocumentStorageTest, CheckLeaderboardOrderGroupsBySignInMethodThenRanksByMedals) {
    SqliteDocumentStorage storage(file);
    // Puts all 171 writes (60 + 90 + 20 + 1) into one transaction, so they are committed together.
    storage.Transaction([&] {
        // The number in the id equals the medals here, and is 1000 less than the medals for the
        // "play" ids, so an id alone shows the rank it should get.
        for (int i = 0; i < 60; ++i) {
            storage.Set("users", "mail" + std::to_string(i),
                        {{"signInMethod", "emailAndPassword"}, {"medalsTotal", i}});
        }
        for (int i = 0; i < 90; ++i) {
            storage.Set("users", "play" + std::to_string(i),
                        {{"signInMethod", "playGames"}, {"medalsTotal", 1000 + i}});
        }
        for (int i = 0; i < 20; ++i) {
            storage.Set("users", "anon" + std::to_string(i),
                        {{"signInMethod", "anonymous"}, {"medalsTotal", 5000}});
        }
        // Equal medals are ranked by document id.
        storage.Set("users", "mail59b",
                    {{"signInMethod", "emailAndPassword"}, {"medalsTotal", 59}});
    });
    // The anonymous players have the most medals (5000), so they would show up in the answer if
    // the filter let them through or if medals outranked the sign-in method.
    QueryRequest request = Where("users", "signInMethod", FilterOperator::NotEqualTo, "anonymous");
    request.orders = {{"signInMethod", SortDirection::Ascending},
                      {"medalsTotal", SortDirection::Descending}};
    request.limit = 100;

    const auto found = storage.Query(request);
    ASSERT_EQ(found.size(), 100u);
    EXPECT_EQ(found[0].id, "mail59");
    EXPECT_EQ(found[1].id, "mail59b");
    EXPECT_EQ(found[2].id, "mail58");
    // "emailAndPassword" sorts before "playGames", so the 61 mail players take places 0 to 60. The
    // remaining 39 places go to play89 down to play51, since 89 - 38 = 51.
    EXPECT_EQ(found[60].id, "mail0");
    EXPECT_EQ(found[61].id, "play89");
    EXPECT_EQ(found[99].id, "play51");
    // Count honours the limit: 100 with it, and 61 + 90 = 151 once it is removed.
    EXPECT_EQ(storage.Count(request), 100);
    request.limit.reset();
    EXPECT_EQ(storage.Count(request), 151);
}

TEST_F(SqliteDocumentStorageTest, CheckLeaderboardKeepsEveryKindOfValueButTheExcludedText) {
    SqliteDocumentStorage storage(file);
    // Surrounds the excluded text with near misses: other capitals, a prefix of it, a number, a
    // boolean, a list holding it, and a text spelled like that list. "missing" and "null" must
    // drop out as well, although their medals would rank them high.
    const std::vector<std::pair<std::string, json>> players = {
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
        {"list", {{"signInMethod", json::array({"anonymous"})}, {"medalsTotal", 6}}},
        {"missing", {{"medalsTotal", 50}}},
        {"null", {{"signInMethod", nullptr}, {"medalsTotal", 60}}},
        {"bracket", {{"signInMethod", "[\"anonymous\"]"}, {"medalsTotal", 8}}},
    };
    storage.Transaction([&] {
        for (const auto& [id, data] : players) {
            storage.Set("users", id, data);
        }
    });
    QueryRequest board = Where("users", "signInMethod", FilterOperator::NotEqualTo, "anonymous");
    board.orders = {{"signInMethod", SortDirection::Ascending},
                    {"medalsTotal", SortDirection::Descending}};
    board.limit = 100;
    // true and 3 come ahead of all texts, which then follow in byte order: "A" before "[" before
    // "a". The list sorts as its JSON text, equal to the text in "bracket", so medals decide
    // between the two (8 before 6). mail2 and mail3 tie at 7 medals and fall back to their ids.
    const std::vector<std::string> everyone = {"flag",  "number", "upper", "bracket", "list",
                                               "short", "mail2",  "mail3", "mail1",   "play1"};
    EXPECT_EQ(Ids(storage.Query(board)), everyone);
    EXPECT_EQ(storage.Count(board), 10);

    // A limited list is the head of the whole one, in both directions; the whole one is read
    // without a limit, the way every query was read before.
    for (const SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
        QueryRequest request = board;
        // Flips the sign-in order alone; medals stay descending within each group, so the second
        // list is not simply the first one reversed.
        request.orders.front().direction = direction;
        request.limit.reset();
        const std::vector<std::string> whole = Ids(storage.Query(request));
        ASSERT_EQ(whole.size(), everyone.size());
        // Runs one past the ten matching documents, so a limit larger than the answer is covered
        // too.
        for (int limit = 1; limit <= 11; ++limit) {
            SCOPED_TRACE("limit " + std::to_string(limit));
            request.limit = limit;
            // Capped at the size of the list, because at limit 11 the iterator would otherwise run
            // past its end.
            const auto head = whole.begin() + std::min<std::size_t>(limit, whole.size());
            EXPECT_EQ(Ids(storage.Query(request)), std::vector<std::string>(whole.begin(), head));
            EXPECT_EQ(storage.Count(request), head - whole.begin());
        }
    }

    // Excluding a text that reads like a list keeps the list it reads like (and, here, the
    // anonymous players).
    QueryRequest bracketless = board;
    // Now the text in "bracket" is the excluded one, while the real list in "list" has to stay
    // even though both have the same JSON spelling.
    bracketless.filters.front().value = "[\"anonymous\"]";
    bracketless.limit = 3;
    EXPECT_EQ(Ids(storage.Query(bracketless)),
              (std::vector<std::string>{"flag", "number", "upper"}));
    // Filters add up: more than 5 medals removes flag (4), number (2), upper (1) and short (1).
    // "list" then leads, because "[" sorts before the "a" of "anonymous", and anon1 (900) precedes
    // anon2 (800).
    bracketless.filters.push_back({"medalsTotal", FilterOperator::GreaterThan, 5});
    EXPECT_EQ(Ids(storage.Query(bracketless)),
              (std::vector<std::string>{"list", "anon1", "anon2"}));
}

TEST_F(SqliteDocumentStorageTest, CheckLeaderboardReadsTheIndexEitherSideOfTheExcludedText) {
    SqliteDocumentStorage storage(file);
    QueryRequest board = Where("users", "signInMethod", FilterOperator::NotEqualTo, "anonymous");
    board.orders = {{"signInMethod", SortDirection::Ascending},
                    {"medalsTotal", SortDirection::Descending}};
    board.limit = 100;
    // Takes the SQL from the builder so that the plan can be inspected apart from any result; the
    // collection may stay empty for this.
    const services::DocumentQuerySql query = services::DocumentQuerySql::Select(board);
    sqlite3_stmt* plan = nullptr;
    // The parameters can stay unbound, since EXPLAIN QUERY PLAN describes the query without
    // running it. The assertion stops the test before a null statement is stepped.
    ASSERT_EQ(sqlite3_prepare_v2(storage.Database().Handle(),
                                 ("EXPLAIN QUERY PLAN " + query.Sql()).c_str(), -1, &plan, nullptr),
              SQLITE_OK);
    std::vector<std::string> steps;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        // Column 3 of a plan row is its readable detail. It is copied into a string because
        // SQLite's pointer does not outlive the next step.
        steps.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    }
    sqlite3_finalize(plan);
    const auto has = [&](const std::string& step) {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    };
    // A not-equal condition gives an index no single range to search, so the plan must show two
    // searches: one below the excluded text and one above it. The trailing space joins this prefix
    // to the range, and `has` compares whole steps.
    const std::string index = "SEARCH documents USING INDEX documents_by_sign_in_and_medals ";
    EXPECT_TRUE(has(index + "(collection=? AND <expr><?)")) << testing::PrintToString(steps);
    EXPECT_TRUE(has(index + "(collection=? AND <expr>>?)")) << testing::PrintToString(steps);
    // A single step that walks the whole table would undo the gain of the two searches.
    for (const std::string& step : steps) {
        EXPECT_EQ(step.find("SCAN documents"), std::string::npos) << step;
    }
}

TEST_F(SqliteDocumentStorageTest, CheckOldestFreedNumberAndNewestLevelsComeFirst) {
    SqliteDocumentStorage storage(file);
    // The later deletion has the smaller id, so an answer sorted by id would give "4" and fail.
    // Timestamps in this fixed-width form sort by time when compared as text.
    storage.Set("deletedLevels", "4", {{"author", "u"}, {"deletedOn", "2024-05-02T10:00:00.000Z"}});
    storage.Set("deletedLevels", "9", {{"author", "u"}, {"deletedOn", "2024-04-25T10:00:00.000Z"}});
    QueryRequest oldest;
    oldest.collection = "deletedLevels";
    oldest.orders = {{"deletedOn", SortDirection::Ascending}};
    oldest.limit = 1;
    EXPECT_EQ(Ids(storage.Query(oldest)), std::vector<std::string>{"9"});

    storage.Set("levels", "1", {{"author", "me"}, {"updatedOn", "2024-01-01T00:00:00.000Z"}});
    storage.Set("levels", "2", {{"author", "other"}, {"updatedOn", "2024-03-01T00:00:00.000Z"}});
    storage.Set("levels", "3", {{"author", "me"}, {"updatedOn", "2024-02-01T00:00:00.000Z"}});
    QueryRequest mine = Where("levels", "author", FilterOperator::EqualTo, "me");
    mine.orders = {{"updatedOn", SortDirection::Descending}};
    // Level 2 is the newest but has another author; of the remaining two, February comes before
    // January.
    EXPECT_EQ(Ids(storage.Query(mine)), (std::vector<std::string>{"3", "1"}));
}

TEST_F(SqliteDocumentStorageTest, CheckUpdateAndIncrementChangeOneFieldOnly) {
    SqliteDocumentStorage storage(file);
    storage.Set("levels", "7", {{"title", "Rings"}, {"winnings", 2}, {"ratio", 0.5}});
    storage.Update("levels", "7", "title", "Moons");
    // Increment returns the new value. A field that does not exist yet counts as 0, so "fails"
    // becomes 1, and a fraction is kept: 0.5 + 2 = 2.5.
    EXPECT_EQ(storage.Increment("levels", "7", "winnings", 1), 3);
    EXPECT_EQ(storage.Increment("levels", "7", "fails", 1), 1);
    EXPECT_EQ(storage.Increment("levels", "7", "ratio", 2), 2.5);
    EXPECT_EQ(*storage.Get("levels", "7"),
              (json{{"title", "Moons"}, {"winnings", 3}, {"fails", 1}, {"ratio", 2.5}}));

    // Neither change may create the document it does not find; the Get after the loop confirms
    // that level 8 is still absent.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { storage.Update("levels", "8", "title", "x"); },
             [&] { storage.Increment("levels", "8", "winnings", 1); }}) {
        try {
            change();
            ADD_FAILURE() << "a change of a missing document succeeded";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.Code(), StorageErrorCode::NotFound);
        }
    }
    EXPECT_FALSE(storage.Get("levels", "8").has_value());
}

TEST_F(SqliteDocumentStorageTest, CheckNamesThatLookLikeSqlOrPathsAreTakenLiterally) {
    SqliteDocumentStorage storage(file);
    // A plain document in a plain collection, there to show damage if one of the odd names below
    // were run as SQL.
    storage.Set("users", "1", {{"n", 1}});
    const std::string collection = "users'; DROP TABLE documents; --";
    // Pasted into a statement between quotes, this id would match every row; the lookup of it in
    // "users" further down must find nothing.
    const std::string id = "1' OR '1'='1";
    const std::string field = "n') OR 1=1 OR json_each('";
    storage.Set(collection, id, {{field, "x"}, {"$.n", 2}, {"a\"b", 3}});
    storage.Update(collection, id, "'); DELETE FROM documents; --", 4);

    EXPECT_EQ((*storage.Get(collection, id))[field], "x");
    EXPECT_EQ((*storage.Get(collection, id))["'); DELETE FROM documents; --"], 4);
    EXPECT_FALSE(storage.Get("users", id).has_value());
    EXPECT_EQ(*storage.Get("users", "1"), (json{{"n", 1}}));
    EXPECT_EQ(Ids(storage.Query(Where(collection, field, FilterOperator::EqualTo, "x"))),
              std::vector<std::string>{id});
    EXPECT_EQ(Ids(storage.Query(Where(collection, "a\"b", FilterOperator::EqualTo, 3))),
              std::vector<std::string>{id});
    // "$.n" names a field of that name, not a path to "n".
    EXPECT_EQ(storage.Count(Where("users", "$.n", FilterOperator::EqualTo, 1)), 0);
    // The same name does match in the document that really has a "$.n" field, so the 0 above comes
    // from reading the name literally and not from failing on it.
    EXPECT_EQ(storage.Count(Where(collection, "$.n", FilterOperator::EqualTo, 2)), 1);
    QueryRequest everything;
    everything.collection = "users";
    // One document left in "users" shows that neither the DROP nor the DELETE inside the names
    // took effect.
    EXPECT_EQ(storage.Count(everything), 1);
}

TEST_F(SqliteDocumentStorageTest, CheckRequestsThatCannotBeAskedAreRefused) {
    SqliteDocumentStorage storage(file);
    QueryRequest noLimit;
    noLimit.collection = "users";
    // A limit of 0 is refused as an argument; it does not mean an empty answer or no limit.
    noLimit.limit = 0;
    // Each request breaks one rule: empty id, empty collection, a document that is no object, text
    // that is no UTF-8, empty field name, zero limit, an ordering against null, and a comparison
    // with an array. Null itself is a valid operand for EqualTo, as the first test shows. The
    // Update names a document that does not exist, so InvalidArgument instead of NotFound means
    // the field name is checked first.
    const std::vector<std::function<void()>> requests = {
        [&] { storage.Set("users", "", json::object()); },
        [&] { storage.Set("", "1", json::object()); },
        [&] {
            storage.Set("users", "1", json::array({1, 2}));
        },
        [&] {
            storage.Set("users", "1", {{"name", "\xff\xfe"}});
        },
        [&] { storage.Update("users", "1", "", 1); },
        [&] { storage.Query(noLimit); },
        [&] { storage.Query(Where("users", "n", FilterOperator::LessThan, nullptr)); },
        [&] { storage.Query(Where("users", "n", FilterOperator::EqualTo, json::array())); },
    };
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        try {
            requests[i]();
            ADD_FAILURE() << "the request was accepted";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.Code(), StorageErrorCode::InvalidArgument);
        }
    }
    // None of the refused writes to this id may have left a document behind.
    EXPECT_FALSE(storage.Get("users", "1").has_value());
}

TEST_F(SqliteDocumentStorageTest, CheckAHeldDatabaseFailsTheWriteAndKeepsTheDocument) {
    SqliteDocumentStorage storage(file, {std::chrono::milliseconds(50), true});
    storage.Set("users", "u", {{"lives", 5}});

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock on a second connection and keeps it, so the storage's next write cannot
    // begin.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        storage.Set("users", "u", {{"lives", 4}});
        ADD_FAILURE() << "the write went through a held database";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.Code(), StorageErrorCode::Busy);
        // The message has to name the database file and say that trying again can help, as the
        // lock is temporary.
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("try again"), std::string::npos);
    }
    // Read while the other connection still holds its transaction, so this also expects reads to
    // work beside a foreign writer.
    EXPECT_EQ(*storage.Get("users", "u"), (json{{"lives", 5}}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The same storage object must be able to write again once the lock is gone; a Busy error may
    // not leave it unusable.
    storage.Set("users", "u", {{"lives", 4}});
    EXPECT_EQ(*storage.Get("users", "u"), (json{{"lives", 4}}));
}

TEST_F(SqliteDocumentStorageTest, CheckAFullDiskFailsTheWriteAndKeepsTheDocument) {
    SqliteDocumentStorage storage(file);
    storage.Set("levels", "1", {{"title", "small"}});
    // No page may be added any more: the same as a disk that is full.
    sqlite3_stmt* pages = nullptr;
    sqlite3_prepare_v2(storage.Database().Handle(), "PRAGMA page_count", -1, &pages, nullptr);
    sqlite3_step(pages);
    // Caps the file at its present page count. SQLite keeps this limit per connection, so it has
    // to be set through the storage's own handle. The count is read before the finalize, which
    // ends the life of the row.
    const std::string limit =
        "PRAGMA max_page_count = " + std::to_string(sqlite3_column_int(pages, 0));
    sqlite3_finalize(pages);
    storage.Database().Execute(limit.c_str());

    // Long enough that it cannot fit into the pages already there, so the write has to ask for new
    // ones.
    const json big = {{"title", "big"}, {"padding", std::string(200000, 'x')}};
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { storage.Set("levels", "1", big); },
             [&] { storage.Update("levels", "1", "padding", big["padding"]); }}) {
        try {
            change();
            ADD_FAILURE() << "the write fitted a full database";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.Code(), StorageErrorCode::Full);
            EXPECT_NE(std::string(error.what()).find("free some space"), std::string::npos);
        }
        // Checked after each change, so the second one also starts from the untouched small
        // document.
        EXPECT_EQ(*storage.Get("levels", "1"), (json{{"title", "small"}}));
    }
}

}  // namespace
