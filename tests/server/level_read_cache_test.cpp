/*
 * Checks that levels read over HTTP stay correct once a write, a sign-out, a token refresh or the
 * expiry of a token has changed what the answer must be. The tests read level 7 repeatedly through
 * the first server, so that a cached answer would be in play, then make the change and read again
 * through that same server. The fixture stores level 7 under the author's id and signs both
 * players in before each test body runs. The last test compares whole answers and, on SQLite,
 * alters the file directly to tell an answer from memory from one out of the store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/support/backend_fixture.h"
#include "services/docdb/sqlite_document_storage.h"

namespace {

using nlohmann::json;
using server_testing::BackendFixture;
using server_testing::HttpAnswer;
using server_testing::HttpTestClient;
using server_testing::Player;
using server_testing::StoreKind;

// Level reads by one player while another writes. On SQLite the server answers level reads
// from memory (--read-cache on); on PostgreSQL the writes go to a second server on the same
// store, as a second machine makes them.
class LevelReadCache : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one has to stop
        // by itself before it asks for a server.
        if (IsSkipped()) {
            return;
        }
        if (GetParam() == StoreKind::Sqlite) {
            // The URL is taken after the restart, so that it names the server that runs with the
            // cache on.
            Restart([](server::ServerOptions& options) { options.readCache = true; });
            writerUrl = BaseUrl();
        } else {
            // The call fills in writerUrl, which nothing else sets on this branch and the writer
            // client below needs.
            twin = StartTwin(writerUrl);
        }
        // Both sign-ins precede Seed, because Level() puts the author's user id into the document.
        author = SignInAnonymously();
        reader = SignInAnonymously();
        writer = std::make_unique<HttpTestClient>(writerUrl);
        Seed("levels", "7", Level("First"));
    }

    json Level(const std::string& title) const {
        return {{"id", 7}, {"author", author.userId}, {"title", title}, {"winnings", 0}};
    }
    // Reads go through Client() and changes through writer, so on PostgreSQL a change reaches the
    // reading server only by way of the store.
    HttpAnswer Read(const std::string& id, const std::string& token) {
        return Client().Send("GET", "/v1/documents/levels/" + id, "", token);
    }
    // Reads level `id` twice (the second read is the one a cache answers) and expects both
    // reads to agree.
    HttpAnswer ReadTwice(const std::string& id) {
        const HttpAnswer first = Read(id, reader.accessToken);
        const HttpAnswer second = Read(id, reader.accessToken);
        // These are expectations, not assertions, because ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_EQ(first.status, second.status);
        EXPECT_EQ(first.text, second.text);
        EXPECT_EQ(first.headers, second.headers);
        return second;
    }

    std::unique_ptr<server::BackendServer> twin;
    std::string writerUrl;
    std::unique_ptr<HttpTestClient> writer;
    Player author;
    Player reader;
};
QUORVELL_ON_BOTH_STORES(LevelReadCache);

TEST_P(LevelReadCache, AReadAfterAnAcknowledgedWriteFindsTheWrite) {
    struct Case {
        const char* write;
        std::function<HttpAnswer(HttpTestClient&, const std::string&)> send;
        std::function<void(const json&)> expect;
    };
    const std::string token = author.accessToken;
    // The order matters, as each case works on what the one before left. PUT stores winnings as 0
    // and PATCH touches only the title, so an increment by 1 reads back as 1; DELETE comes last
    // because it removes the document.
    const std::vector<Case> cases = {
        {"PUT",
         [&](HttpTestClient& client, const std::string&) {
             return client.Json("PUT", "/v1/documents/levels/7", Level("Second"), token);
         },
         [](const json& read) { EXPECT_EQ(read["data"]["title"], "Second"); }},
        {"PATCH",
         [&](HttpTestClient& client, const std::string&) {
             return client.Json("PATCH", "/v1/documents/levels/7",
                                {{"field", "title"}, {"value", "Third"}}, token);
         },
         [](const json& read) { EXPECT_EQ(read["data"]["title"], "Third"); }},
        {"increment",
         [&](HttpTestClient& client, const std::string&) {
             return client.Json("POST", "/v1/documents/levels/7/increment",
                                {{"field", "winnings"}, {"by", 1}}, token);
         },
         [](const json& read) { EXPECT_EQ(read["data"]["winnings"], 1); }},
        {"DELETE",
         [&](HttpTestClient& client, const std::string&) {
             return client.Send("DELETE", "/v1/documents/levels/7", "", token);
         },
         [](const json& read) { EXPECT_EQ(read["exists"], false); }},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.write);
        // Reading before each write gives a cache the old content to hold; without that, a stale
        // answer could not show up afterwards.
        ASSERT_EQ(ReadTwice("7").status, 200);
        const HttpAnswer written = change.send(*writer, "7");
        ASSERT_EQ(written.status, 200) << written.text;
        const HttpAnswer read = Read("7", reader.accessToken);
        // This holds after DELETE too: a missing document is answered with 200 and exists set to
        // false.
        ASSERT_EQ(read.status, 200);
        change.expect(read.body);
    }
    // A level published under a number read as missing a moment before is found.
    const HttpAnswer missing = ReadTwice("8");
    ASSERT_EQ(missing.body["exists"], false);
    const HttpAnswer published = writer->Json(
        "POST", "/v1/levels/publish", {{"author", author.userId}, {"title", "Mine"}}, token);
    ASSERT_EQ(published.status, 200) << published.text;
    const std::string id = std::to_string(published.body["id"].get<long>());
    EXPECT_EQ(Read(id, reader.accessToken).body["data"]["title"], "Mine");
}

TEST_P(LevelReadCache, AnEndedOrExpiredTokenIsRefusedAtOnce) {
    ASSERT_EQ(ReadTwice("7").status, 200);
    ASSERT_EQ(writer->Send("POST", "/v1/auth/signout", "", reader.accessToken).status, 200);
    EXPECT_EQ(Read("7", reader.accessToken).status, 401);

    // A new player is needed, since the reader's token has just been ended by the sign-out.
    const Player refreshing = SignInAnonymously();
    ASSERT_EQ(Read("7", refreshing.accessToken).status, 200);
    ASSERT_EQ(Read("7", refreshing.accessToken).status, 200);
    const HttpAnswer refreshed =
        writer->Json("POST", "/v1/auth/refresh", {{"refreshToken", refreshing.refreshToken}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.text;
    EXPECT_EQ(Read("7", refreshing.accessToken).status, 401);
    EXPECT_EQ(Read("7", refreshed.body["accessToken"].get<std::string>()).status, 200);

    const Player expiring = SignInAnonymously();
    ASSERT_EQ(Read("7", expiring.accessToken).status, 200);
    ASSERT_EQ(Read("7", expiring.accessToken).status, 200);
    // No request ends this token, so the refusal has to come from the time check, even for a level
    // that was just read with it.
    Advance(3601);
    EXPECT_EQ(Read("7", expiring.accessToken).status, 401);
}

TEST_P(LevelReadCache, TheCachedAnswerIsTheStoredOneByteForByte) {
    const HttpAnswer cold = Read("7", reader.accessToken);
    const HttpAnswer warm = Read("7", reader.accessToken);
    ASSERT_EQ(cold.status, 200);
    EXPECT_EQ(warm.status, cold.status);
    EXPECT_EQ(warm.text, cold.text);
    EXPECT_EQ(warm.headers, cold.headers);
    // What follows opens the SQLite file directly, so it applies to that store alone.
    if (GetParam() != StoreKind::Sqlite) {
        return;
    }
    // The second read came from memory: a change written into the file behind the server's
    // back (which --read-cache rules out) is not seen until the server writes the level.
    services::SqliteDocumentStorage(Backend().Stores().Settings().location.sqliteFile)
        .Set("levels", "7", Level("Behind"));
    EXPECT_EQ(Read("7", reader.accessToken).text, cold.text);
}

}  // namespace
