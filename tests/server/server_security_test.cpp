/*
 * Sends ill-formed, out-of-range and forbidden requests to a running server and checks that they
 * get the expected status, that the stored data stays as it was, and that the server still answers
 * afterwards. The first tests call the name and nesting checks directly, with no server. The tests
 * on the fixture start from a few seeded records and go through its HTTP client, or through raw
 * bytes on a separate connection where the request is one a normal client would not send. Some of
 * them first tighten a limit, by restarting the server with other options or by lowering the
 * process's descriptor limit. The last test runs a bare HTTP server around a handler that throws.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "server/api_error.h"
#include "server/http_server.h"
#include "server/request_body.h"
#include "server/request_names.h"
#include "server/server_metrics.h"
#include "server/support/players_fixture.h"
#include "server/support/raw_connection.h"

namespace {

using nlohmann::json;
using server::RequestNames;
using server_testing::HttpAnswer;
using server_testing::Player;
using server_testing::PlayersFixture;
using server_testing::RawConnection;

TEST(RequestNames, AcceptOnlyShortUtf8WithoutControlCharacters) {
    struct Case {
        // Held as a std::string so that the row built with an explicit length keeps its embedded
        // NUL: five bytes, "role" and the NUL.
        std::string name;
        bool accepted;
    };
    // The 256 and 257 byte rows fix the length limit from both sides. The ill-formed rows each
    // break one rule of UTF-8: C0 AF would decode to 0x2F, which must be written as one byte, ED
    // A0 80 to U+D800, and F4 90 80 80 to U+110000. E2 82 is the euro sign above without its last
    // byte.
    const Case cases[] = {
        {"levels", true},
        {"Übung 1", true},
        {"\xe2\x82\xac", true},          // the euro sign
        {"\xf0\x9f\x9a\x80", true},      // a rocket, four bytes
        {std::string(256, 'a'), true},   // the longest
        {std::string(257, 'a'), false},  // one byte more
        {"", false},
        {std::string("role\0", 5), false},
        {"tab\there", false},
        {"del\x7f", false},
        {"\xc2\x80", false},          // U+0080, a control character
        {"\xff", false},              // never UTF-8
        {"\xc0\xaf", false},          // an overlong '/'
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xe2\x82", false},          // cut short
        {"a\x80", false},             // a lone continuation byte
    };
    for (const Case& c : cases) {
        // An accepted name gives an empty fault, so the test compares emptiness with the expected
        // verdict; a refused name's fault text is printed if the two disagree.
        EXPECT_EQ(RequestNames::Fault(c.name).empty(), c.accepted)
            << json(c.name.size()) << " " << RequestNames::Fault(c.name);
    }
}

TEST(RequestNames, ReadLevelNumbersOnlyInTheirPlainForm) {
    // Zero stands for "not a level number", so "0" gives the same result as text that is no
    // number. The largest accepted value is the signed 32-bit maximum; 2147483648, one more,
    // already gives 0.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1", 1},
        {"42", 42},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"0", 0},
        {"07", 0},
        {"+7", 0},
        {"-7", 0},
        {"7.0", 0},
        {"1e3", 0},
        {"", 0},
        {" 7", 0},
        {"\xef\xbc\x97", 0},  // a full-width 7
    };
    for (const auto& [id, number] : cases) {
        EXPECT_EQ(RequestNames::LevelNumberOf(id), number) << id;
    }
}

TEST(RequestBody, CountsNestingWithoutParsing) {
    EXPECT_EQ(server::RequestBody::DepthOf(R"({"a": 1})"), 1);
    // The outer object, two arrays, the inner object and its empty array: 1 + 2 + 1 + 1 = 5.
    EXPECT_EQ(server::RequestBody::DepthOf(R"({"a": [[{"b": []}]]})"), 5);
    // The escaped quote does not end the text, so the brackets after it must not count either.
    // Taking it for the end would give a depth of 4.
    EXPECT_EQ(server::RequestBody::DepthOf(R"({"a": "[[[{{{\"[[["})"), 1);  // inside a text
    // The brackets are never closed, so this is not valid JSON, yet the depth is still the number
    // of open brackets.
    EXPECT_EQ(server::RequestBody::DepthOf(std::string(70000, '[')), 70000);
}

// A world with two players, each with a level, and a number Ann freed.
class ServerSecurity : public PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        // A skip in the base SetUp returns from that function alone. Without this check the
        // seeding below would run on a fixture that was not set up.
        if (IsSkipped()) {
            return;
        }
        // Ann starts with role 0. The last check of the refusal test depends on none of its
        // requests having raised it.
        Seed("users", ann.userId, {{"name", "Ann"}, {"signInMethod", "anonymous"}, {"role", 0}});
        Seed("levels", "1", {{"id", 1}, {"author", ann.userId}, {"winnings", 4}, {"fails", 2}});
        Seed("levels", "2", {{"id", 2}, {"author", bob.userId}, {"winnings", 0}, {"fails", 0}});
        // Number 3 names Ann as author in both collections, so the cases that patch the freed
        // number are sent by its own author.
        Seed("deletedLevels", "3",
             {{"author", ann.userId}, {"deletedOn", "2024-02-01T00:00:00.000Z"}});
        Seed("serverWithdrawnLevels", "3", {{"author", ann.userId}});
    }

    // Worked out from BaseUrl() at each call instead of being stored, so a test that has called
    // Restart connects to the address in use by then.
    std::uint16_t Port() const { return RawConnection::PortOf(BaseUrl()); }

    // Sends raw bytes on a connection of its own and returns what came back.
    std::string Raw(const std::string& bytes) {
        RawConnection connection(Port());
        connection.Send(bytes);
        // Requests that carry "Connection: close" can finish as soon as the server has answered;
        // the time limit is for connections that stay open.
        return connection.ReceiveUntilClosed(std::chrono::milliseconds(3000));
    }

    // Builds a body whose total depth is `depth`: the object counts as one level and the arrays
    // supply the rest, so Nested(3) is {"name": [[]]}. The depth must be at least 2, because 1
    // leaves the name without a value and 0 turns into a huge string length.
    static std::string Nested(int depth) {
        return R"({"name": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    }
};
QUORVELL_ON_BOTH_STORES(ServerSecurity);

TEST_P(ServerSecurity, ForbiddenRequestsAreRefusedChangeNothingAndTheServerGoesOn) {
    const std::string annRecord = "/v1/documents/users/" + ann.userId;
    // Takes the body as text, so a case controls the exact spelling. A json value would write 1e0
    // back as 1.0.
    const auto send = [&](const Player& who, const char* method, const std::string& path,
                          const std::string& body) { return Send(who, method, path, body).status; };
    const auto patch = [&](const Player& who, const std::string& path, const json& body) {
        return Client().Json("PATCH", path, body, who.accessToken).status;
    };
    const auto query = [&](const json& body) {
        return Client().Json("POST", "/v1/query", body, ann.accessToken).status;
    };
    const auto raw = [&](const std::string& bytes) {
        return static_cast<long>(RawConnection::StatusOf(Raw(bytes)));
    };
    // The explicit length is needed: built from "\0" alone the string would be empty, and "role" +
    // nul would be the ordinary field name.
    const std::string nul("\0", 1);
    const std::string level = json{{"author", ann.userId}, {"title", "Mine"}}.dump();
    // An unfinished request head: each framing case adds its own headers and the blank line. It
    // carries Ann's token and addresses her own level, so that the framing is what gets the
    // request refused.
    const std::string chunkedPut =
        "PUT /v1/documents/levels/1 HTTP/1.1\r\nHost: x\r\n"
        "Authorization: Bearer " +
        ann.accessToken + "\r\n";

    struct Case {
        const char* name;
        // A callable, so that the request goes out inside the loop, after the snapshot, and not
        // while the table is being built.
        std::function<long()> send;
        long status;
    };
    const Case cases[] = {
        // Names that a store would cut at a NUL, or that are not text at all.
        {"a role field with a NUL",
         [&] {
             return patch(ann, annRecord, {{"field", "role" + nul}, {"value", 1}});
         },
         400},
        {"an author field with a NUL on a level",
         [&] {
             return patch(ann, "/v1/documents/levels/1",
                          {{"field", "author" + nul}, {"value", bob.userId}});
         },
         400},
        {"an author field with a NUL on a freed number",
         [&] {
             return patch(ann, "/v1/documents/deletedLevels/3",
                          {{"field", "author" + nul}, {"value", bob.userId}});
         },
         400},
        {"an increment of a field with a control character",
         [&] {
             return Client()
                 .Json("POST", "/v1/documents/levels/1/increment",
                       {{"field", "winnings\x01"}, {"by", 1}}, ann.accessToken)
                 .status;
         },
         400},
        {"a document key with a NUL",
         [&] { return send(ann, "PUT", annRecord, R"({"name": "Ann", "role\u0000": 1})"); }, 400},
        {"a document text with a NUL",
         [&] { return send(ann, "PUT", annRecord, R"({"name": "A\u0000nn", "role": 0})"); }, 400},
        // Privileged fields in any form but their one type.
        {"a role of 1.0", [&] { return send(ann, "PUT", annRecord, R"({"role": 1.0})"); }, 400},
        {"a role of 1e0", [&] { return send(ann, "PUT", annRecord, R"({"role": 1e0})"); }, 400},
        {"a role of \"1\"", [&] { return send(ann, "PUT", annRecord, R"({"role": "1"})"); }, 400},
        {"a role of 1.0 patched",
         [&] {
             // The value is a double, equal to 1 but of another JSON type, and the type is what
             // must be refused.
             return patch(ann, annRecord, {{"field", "role"}, {"value", 1.0}});
         },
         400},
        {"an administrator's role of \"1\"",
         [&] {
             // An administrator may set this field, as a later test does with the integer 2, so
             // the refusal here comes from the value being text.
             return patch(admin, annRecord, {{"field", "role"}, {"value", "1"}});
         },
         400},
        {"a level's author as a number",
         [&] { return send(ann, "PUT", "/v1/documents/levels/1", R"({"author": 1})"); }, 400},
        {"a counter of 5.0 on one's own level",
         [&] {
             return patch(ann, "/v1/documents/levels/1", {{"field", "winnings"}, {"value", 5.0}});
         },
         400},
        {"a freed number's author as null",
         [&] {
             return patch(ann, "/v1/documents/deletedLevels/3",
                          {{"field", "author"}, {"value", nullptr}});
         },
         400},
        // Ids and collection names that are not names, or not level numbers.
        {"a level id that is not UTF-8",
         [&] { return send(ann, "PUT", "/v1/documents/levels/%FF", level); }, 400},
        {"a level id that is no number",
         [&] { return send(ann, "PUT", "/v1/documents/levels/abc", level); }, 400},
        {"a level id with a leading zero",
         [&] { return send(ann, "PUT", "/v1/documents/levels/01", level); }, 400},
        {"a freed number of 0",
         [&] {
             return send(ann, "PUT", "/v1/documents/deletedLevels/0",
                         json{{"author", ann.userId}}.dump());
         },
         400},
        {"a collection name with a NUL",
         [&] { return send(admin, "PUT", "/v1/documents/lev%00els/5", level); }, 400},
        {"a training id that is cut short UTF-8",
         [&] { return send(admin, "PUT", "/v1/documents/trainingLevels/%E2%82", "{}"); }, 400},
        {"an id longer than a name may be",
         [&] {
             // 300 bytes exceed the 256 a name may have. The administrator sends it because Ann
             // would get 403 for a training level.
             return send(admin, "PUT", "/v1/documents/trainingLevels/" + std::string(300, 'x'),
                         "{}");
         },
         400},
        // Requests whose error message quotes bytes that are not UTF-8.
        {"a path that is not UTF-8",
         [&] { return raw("GET /\xff HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"); }, 404},
        {"a document path that is not UTF-8, no token",
         [&] {
             // No token is sent, yet the expected status is the 400 that other ill-formed names
             // get.
             return raw("GET /v1/documents/%FF/x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
         },
         400},
        {"a PATCH of a missing level that is not UTF-8",
         [&] {
             // The level does not exist either, but the expected answer is the 400 for its name
             // and not a 404.
             return patch(ann, "/v1/documents/levels/%FE", {{"field", "a"}, {"value", 1}});
         },
         400},
        {"a method of its own",
         [&] { return raw("BREW /\xfe HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"); }, 404},
        // Queries.
        {"a query of a collection with a NUL",
         [&] {
             return query({{"collection", "levels" + nul}});
         },
         400},
        {"a query ordered by a field with a bell",
         [&] {
             return query({{"collection", "levels"},
                           {"orders", {{{"field", "title\x07"}, {"direction", "asc"}}}}});
         },
         400},
        {"a limit of 0",
         [&] {
             return query({{"collection", "levels"}, {"limit", 0}});
         },
         400},
        {"a limit of -4294967295",
         [&] {
             // Cut to 32 bits this number would become 1, a limit within the range. Refusing it
             // shows that the whole value is checked before any narrowing.
             return query({{"collection", "levels"}, {"limit", -4294967295LL}});
         },
         400},
        {"a limit of 101",
         [&] {
             // One above the largest limit; a later test has 100 accepted.
             return query({{"collection", "levels"}, {"limit", 101}});
         },
         400},
        {"a limit of 1.5",
         [&] {
             // Rounded down this would be 1 and pass, so a fraction has to be refused before it is
             // converted.
             return query({{"collection", "levels"}, {"limit", 1.5}});
         },
         400},
        // Nesting.
        {"a body 65,000 deep", [&] { return send(ann, "PUT", annRecord, Nested(65000)); }, 400},
        {"a body 1,001 deep", [&] { return send(ann, "PUT", annRecord, Nested(1001)); }, 400},
        {"a body one level too deep",
         [&] { return send(ann, "PUT", annRecord, Nested(server::RequestBody::MAX_DEPTH + 1)); },
         400},
        {"a level published 65,000 deep",
         [&] { return send(ann, "POST", "/v1/levels/publish", Nested(65000)); }, 400},
        // Framing.
        {"two different Content-Lengths",
         [&] { return raw(chunkedPut + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}x"); },
         400},
        {"Content-Length with chunked",
         [&] {
             // The chunked body is well formed in itself. The two headers disagree about it,
             // though: by length the body is the two bytes "2\r", by chunks it is "{}".
             return raw(
                 chunkedPut +
                 "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n");
         },
         400},
        {"a chunk size that is no number",
         [&] {
             // Chunk sizes are hexadecimal, and z is not a hexadecimal digit.
             return raw(chunkedPut + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n");
         },
         400},
        {"a Transfer-Encoding that does not end in chunked",
         [&] { return raw(chunkedPut + "Transfer-Encoding: gzip\r\n\r\n{}"); }, 400},
        {"headers of 20 KB",
         [&] { return raw(chunkedPut + "X-Padding: " + std::string(20000, 'p') + "\r\n\r\n"); },
         431},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a change to the store is reported under the case that made
        // it and not under the ones after it.
        const json before = Snapshot();
        EXPECT_EQ(c.send(), c.status);
        EXPECT_EQ(Snapshot(), before);
        // Asked after each case, so a request that brings the server down is found at once.
        EXPECT_EQ(Client().Send("GET", "/health").status, 200);
    }
    // Ann is still no administrator: the training levels stay closed to her.
    EXPECT_EQ(send(ann, "PUT", "/v1/documents/trainingLevels/9", "{}"), 403);
}

TEST_P(ServerSecurity, EveryErrorAnswerIsJson) {
    // Each request has a path that is not UTF-8. In %C3%28 the lead byte C3 is followed by "(",
    // which is no continuation byte. An error message quoting such a path must still come out as
    // valid JSON.
    for (const char* request :
         {"GET /\xff\xfe HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
          "DELETE /v1/documents/%C3%28/1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
          "GET /config/\xc3 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"}) {
        const std::string answer = Raw(request);
        SCOPED_TRACE(answer);
        ASSERT_GE(RawConnection::StatusOf(answer), 400);
        // With exceptions turned off, a body that is not JSON gives a discarded value, which then
        // fails the object check below instead of throwing out of the test.
        const json body = json::parse(RawConnection::BodyOf(answer), nullptr, false);
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body["error"]["domain"], "server");
    }
    const HttpAnswer metrics = Client().Send("GET", "/metrics");
    // Refused requests must not count as server failures. That counter does go up when a handler
    // throws, as the last test shows.
    EXPECT_NE(metrics.text.find("quorvell_server_failures_total 0"), std::string::npos);
    EXPECT_EQ(metrics.text.find("\xff"), std::string::npos);  // no client bytes in labels
}

TEST_P(ServerSecurity, NamesAndLimitsWithinTheRulesStillWork) {
    // The path decodes to "Übung 1": %C3%9C is the Ü and %20 the space. The lookup below uses the
    // decoded name, so it also checks under which id the document was stored.
    EXPECT_EQ(
        Client()
            .Json("PUT", "/v1/documents/trainingLevels/%C3%9Cbung%201",
                  {{"title", "Übung 1"}, {"nested", {{"a", {{"b", {1, 2}}}}}}}, admin.accessToken)
            .status,
        200);
    EXPECT_EQ(Stored("trainingLevels", "Übung 1")["title"], "Übung 1");
    const HttpAnswer found = Client().Json(
        "POST", "/v1/query", {{"collection", "levels"}, {"limit", 100}}, ann.accessToken);
    ASSERT_EQ(found.status, 200) << found.text;
    // Number 3 was seeded in other collections, so the query finds just levels 1 and 2.
    EXPECT_EQ(found.body["documents"].size(), 2U);
    // The same field that the refusal test sends as text or as 1.0 is accepted here as an integer
    // from an administrator.
    EXPECT_EQ(Client()
                  .Json("PATCH", "/v1/documents/users/" + ann.userId,
                        {{"field", "role"}, {"value", 2}}, admin.accessToken)
                  .status,
              200);
    EXPECT_EQ(Stored("users", ann.userId)["role"], 2);
}

TEST_P(ServerSecurity, ARequestShorterThanItsLengthIsDroppedSoon) {
    Restart([](server::ServerOptions& options) { options.requestSeconds = 1; });
    RawConnection connection(Port());
    // Announces 100 bytes and sends one, so the server is left waiting for 99 more.
    connection.Send(
        "PUT /v1/documents/users/x HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{");
    const auto started = std::chrono::steady_clock::now();
    // Whether an answer comes before the close does not matter, so the result is dropped. The wait
    // is longer than the five seconds allowed below, so a slow close still ends the read and then
    // fails the time check.
    connection.ReceiveUntilClosed(std::chrono::milliseconds(10000));
    EXPECT_TRUE(connection.Closed());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(Client().Send("GET", "/health").status, 200);
}

TEST_P(ServerSecurity, OneAddressHoldsOnlyItsShareOfConnections) {
    Restart([](server::ServerOptions& options) { options.connectionsPerAddress = 3; });
    // The test client's own connection is the first of the three.
    ASSERT_EQ(Client().Send("GET", "/health").status, 200);
    RawConnection second(Port());
    RawConnection third(Port());
    second.Send("GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    third.Send("GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // Both connections have had their answers by the time the fourth is opened, but their objects
    // live to the end of the test. The checks below need them to count towards the three still.
    EXPECT_EQ(RawConnection::StatusOf(second.ReceiveUntilClosed(std::chrono::milliseconds(500))),
              200);
    EXPECT_EQ(RawConnection::StatusOf(third.ReceiveUntilClosed(std::chrono::milliseconds(500))),
              200);
    RawConnection fourth(Port());
    fourth.Send("GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // A connection over the limit is closed without a single byte, so there is no status to look
    // at.
    EXPECT_EQ(fourth.ReceiveUntilClosed(std::chrono::milliseconds(3000)), "");
    EXPECT_TRUE(fourth.Closed());
    // The test client already holds one of the three places, so this request still gets through.
    const HttpAnswer metrics = Client().Send("GET", "/metrics");
    EXPECT_NE(metrics.text.find("quorvell_http_connections_refused_total 1"), std::string::npos)
        << metrics.text;
}

// The CPU time this process has used.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Adds user and system time for all threads of the process, which includes the server's.
    // Microseconds become a fraction: 1 s and 250000 µs give 1.25.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_P(ServerSecurity, WithNoDescriptorLeftAcceptingWaitsInsteadOfSpinning) {
    ASSERT_EQ(Client().Send("GET", "/health").status, 200);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    std::size_t open = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++open;
    }
    rlimit low = saved;
    // Only the soft limit goes down, so it can be raised again later without special rights. With
    // 30 descriptors open it becomes 70. Each accepted connection takes two, one per end, so the
    // loop below runs out well before its 100 attempts.
    low.rlim_cur = open + 40;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    // Connect until this process (client and server ends alike) has no descriptor left: the
    // last connections wait in the listen queue while accepting fails.
    std::vector<std::unique_ptr<RawConnection>> connections;
    // Running out of descriptors is the expected way out of this loop, so the exception is caught
    // and the connections made so far stay open.
    try {
        for (int i = 0; i < 100; ++i) {
            connections.push_back(std::make_unique<RawConnection>(Port()));
        }
    } catch (const std::runtime_error&) {
    }
    // Lets the accepting settle first, so that the connection burst is not part of the measured
    // second.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double before = CpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double used = CpuSeconds() - before;
    // The descriptors are given back and the limit restored before the checks, because the
    // connection below needs a descriptor and the limit holds for the whole process, later tests
    // included.
    connections.clear();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    // A loop retrying a failed accept without a pause would use close to a full second of CPU
    // time.
    EXPECT_LT(used, 0.3) << "CPU seconds used in one second while out of descriptors";
    RawConnection after(Port());
    after.Send("GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(RawConnection::StatusOf(after.ReceiveUntilClosed(std::chrono::milliseconds(3000))),
              200);
}

TEST(HttpServer, AHandlerThatThrowsAnswers500AndTheServerGoesOn) {
    // Declared before the server that is given it, so it is destroyed after it.
    server::ServerMetrics metrics;
    server::HttpServer::Settings settings;
    // Port 0 lets the system pick a free port, which Start() returns.
    settings.port = 0;
    server::HttpServer http(
        settings,
        [](const server::ApiRequest& request) -> server::ApiResponse {
            if (request.path == "/int") {
                // An int is not a std::exception, so a handler for that type alone would let it
                // escape.
                throw 7;
            }
            if (request.path == "/error") {
                throw std::runtime_error("broken");
            }
            return server::ApiResponse::Json("{}");
        },
        metrics);
    const std::uint16_t port = http.Start();
    // "/fine" comes last, to show that requests are still served after both throws.
    for (const char* path : {"/int", "/error", "/fine"}) {
        RawConnection connection(port);
        connection.Send(std::string("GET ") + path +
                        " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const std::string answer = connection.ReceiveUntilClosed(std::chrono::milliseconds(500));
        EXPECT_EQ(RawConnection::StatusOf(answer), std::string(path) == "/fine" ? 200 : 500)
            << path;
    }
    // The two throws are counted and the successful request is not.
    EXPECT_NE(metrics.Text().find("quorvell_server_failures_total 2"), std::string::npos);
}

}  // namespace
