/*
 * Feeds AppDataParser the shipped content files, then damaged variants of them, and checks what it
 * accepts, refuses with an error or lets through with a warning. A typical case takes a fresh JSON
 * tree from ShippedData, spoils one value and hands it to ErrorOf, which turns it back into text
 * so that the edit passes through the same entry point as a real download. The last cases bring
 * the text in through HttpClient, from a loopback server or from file addresses, with Download
 * pumping the main-thread queue until the answer is in. Expected messages depend on values in
 * data.json, so a change to the content can require a change here.
 */
#include "game/core/app_data_parser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "services/http/http_client.h"
#include "services/http/loopback_http_server.h"

namespace {

using nlohmann::json;
using testing_support::LoopbackHttpServer;

// A file that cannot be opened yields an empty string instead of an error here, so a wrong content
// folder shows up later as a parse failure.
std::string ReadContent(const std::string& name) {
    std::ifstream in(std::string(QUORVELL_CONTENT_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses anew on each call, so a test can spoil its copy and start again from intact data with
// another call. Malformed content makes json::parse throw, which ends the calling test.
json ShippedData() {
    return json::parse(ReadContent("data.json"));
}

// Serialises the edited tree and parses it as text, returning just the error. Accepted data gives
// an empty error; warnings are dropped, so tests about warnings call ParseGameData themselves.
std::string ErrorOf(const json& root) {
    return AppDataParser::ParseGameData(root.dump()).error;
}

TEST(AppDataParserTest, CanParseTheShippedFiles) {
    const auto data = AppDataParser::ParseGameData(ReadContent("data.json"));
    EXPECT_TRUE(data.Ok()) << data.error;
    EXPECT_TRUE(data.warnings.empty());
    const auto texts = AppDataParser::ParseLocalization(ReadContent("localization.json"));
    EXPECT_TRUE(texts.Ok()) << texts.error;
    EXPECT_TRUE(texts.warnings.empty());
}

// Two parts of the message matter: the prefix that names the file, and the JSON library's own
// text, which contains "parse error" and must survive the wrapping.
TEST(AppDataParserTest, CheckABodyThatIsNotJsonIsRefusedWithTheParsersMessage) {
    const auto data = AppDataParser::ParseGameData("<html>maintenance</html>");
    EXPECT_FALSE(data.Ok());
    EXPECT_NE(data.error.find("data.json: not valid JSON"), std::string::npos) << data.error;
    EXPECT_NE(data.error.find("parse error"), std::string::npos) << data.error;
    const auto texts = AppDataParser::ParseLocalization("");
    EXPECT_FALSE(texts.Ok());
    EXPECT_NE(texts.error.find("localization.json"), std::string::npos);
}

// A double ends near 1.8e308, so 1e400 is valid JSON grammar that cannot be stored. The JSON
// library reports this with out_of_range and not with the parse_error used for bad syntax, so
// handling parse_error alone would let the exception escape.
TEST(AppDataParserTest, CheckANumberBeyondADoubleIsRefusedAsNotValidJsonNotAsNoConnection) {
    std::string text = ShippedData().dump();
    // Works on the text because a json tree cannot hold 1e400 as a number. dump() without
    // indentation puts no space after the colon, and 18 is the length of "moneyAtStart":150 with
    // its quotes. If the shipped value changes, find returns npos and replace throws.
    text.replace(text.find("\"moneyAtStart\":150"), 18, "\"moneyAtStart\":1e400");
    const auto data = AppDataParser::ParseGameData(text);
    EXPECT_FALSE(data.Ok());
    EXPECT_NE(data.error.find("data.json: not valid JSON"), std::string::npos) << data.error;
    // The oversized number sits beside a well-formed "t" table, which shows that one such number
    // refuses the whole text.
    const auto texts = AppDataParser::ParseLocalization(R"({"t": {"en": {}}, "n": -1e400})");
    EXPECT_FALSE(texts.Ok());
    EXPECT_NE(texts.error.find("localization.json: not valid JSON"), std::string::npos)
        << texts.error;
}

TEST(AppDataParserTest, CheckAWrongTypeIsRefusedNamingThePath) {
    json root = ShippedData();
    root["mission"]["spaceship"]["fuel"]["total"] = "full";
    // Compared as a whole, not by a fragment: file, dotted path, expected type and actual type are
    // all part of the message.
    EXPECT_EQ(ErrorOf(root),
              "data.json: mission.spaceship.fuel.total: expected an integer, got string");
}

TEST(AppDataParserTest, CheckMissingSectionsAreRefusedAndListed) {
    json root = ShippedData();
    // Removing a parent must surface through the sections below it: without "editor" the list has
    // to name editor.objects. The fuel section goes at the same time to show that one error
    // reports both gaps.
    root.erase("editor");
    root["mission"]["spaceship"].erase("fuel");
    const std::string error = ErrorOf(root);
    EXPECT_NE(error.find("missing section(s)"), std::string::npos) << error;
    EXPECT_NE(error.find("mission.spaceship.fuel"), std::string::npos) << error;
    EXPECT_NE(error.find("editor.objects"), std::string::npos) << error;
    root = ShippedData();
    // A key that is present but null must be refused too, with its name in the error.
    root["credits"] = nullptr;
    EXPECT_NE(ErrorOf(root).find("credits"), std::string::npos);
    EXPECT_TRUE(AppDataParser::MissingSections(ShippedData()).empty());
}

TEST(AppDataParserTest, CheckABonusReadByIdMustBeConfigured) {
    // Each round removes one entry from a fresh copy, so exactly one of the three ids is absent
    // when the parser runs.
    for (const char* id : {"fuel", "turbo", "barrier"}) {
        json root = ShippedData();
        auto& list = root["mission"]["bonusSettings"];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)["id"] == id) {
                list.erase(it);
                // Erasing invalidates the iterator, so the loop has to end here before it is
                // advanced again.
                break;
            }
        }
        EXPECT_NE(ErrorOf(root).find(std::string("no entry \"") + id + "\""), std::string::npos)
            << id;
    }
}

TEST(AppDataParserTest, CheckRewardsNeedLandingsPlusOneEntries) {
    json root = ShippedData();
    // Rewards are indexed by the number of landings, zero included, so 4 landings need entries 0
    // to 4, five in all, while the file holds four.
    root["mission"]["landings"] = 4;  // the shipped rewards cover 0 to 3 landings
    EXPECT_NE(ErrorOf(root).find("main.rewards needs mission.landings + 1 = 5 entries, has 4"),
              std::string::npos)
        << ErrorOf(root);
}

// Each block reloads the shipped tree before spoiling it, so that an earlier fault cannot be the
// one reported for a later block.
TEST(AppDataParserTest, CheckOtherFaultsTheConsumersDoNotHandle) {
    json root = ShippedData();
    root["editor"]["rewards"] = json::array();
    EXPECT_NE(ErrorOf(root).find("\"publish\""), std::string::npos);
    root = ShippedData();
    root["mission"]["spaceship"]["scale"] = json::array();
    EXPECT_NE(ErrorOf(root).find("scale is empty"), std::string::npos);
    root = ShippedData();
    // The braces build a JSON array with a single number, so the position has an x but no y.
    root["mission"]["spaceship"]["startingPosition"] = {0.0};
    EXPECT_NE(ErrorOf(root).find("startingPosition"), std::string::npos);
    root = ShippedData();
    root["mission"]["objectsSettings"].erase(1);  // "gate"
    EXPECT_NE(ErrorOf(root).find("no entry \"gate\""), std::string::npos) << ErrorOf(root);
    root = ShippedData();
    // The first training ships with four flows; dropping index 3 leaves three, which gives the
    // "needs 4 flow(s), has 3" of the message.
    root["mission"]["trainingMessages"][0]["flows"].erase(3);
    EXPECT_NE(ErrorOf(root).find("trainingMessages[0] needs 4 flow(s), has 3"), std::string::npos)
        << ErrorOf(root);
    root = ShippedData();
    root["mission"]["trainingMessages"][4]["flows"] = json::array();
    EXPECT_NE(ErrorOf(root).find("trainingMessages[4] needs 1 flow(s)"), std::string::npos);
    root = ShippedData();
    root["mission"]["spaceship"]["fuel"]["consumption"] = 0;  // a refuel would never end
    EXPECT_NE(ErrorOf(root).find("fuel.consumption must be above 0"), std::string::npos);
    root = ShippedData();
    // The largest int. The message must show 2147483648, so the sum has to be formed in a type
    // wider than int, where adding 1 would overflow.
    root["mission"]["landings"] = 2147483647;
    EXPECT_NE(ErrorOf(root).find("mission.landings + 1 = 2147483648"), std::string::npos)
        << ErrorOf(root);
}

// Tests both sides of each lower bound: consumption 0 and -5 are refused while 1 passes, and
// landings 0 is refused while 1 passes. One landing needs just two rewards, so the four shipped
// entries are enough and a surplus is no error.
TEST(AppDataParserTest, CheckAMissionWithoutAUsableShipIsRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> path;
        int value;
        const char* error;  // "" when the value is accepted
    };
    const Case cases[] = {
        {"no burning",
         {"mission", "spaceship", "fuel", "consumption"},
         0,
         "mission.spaceship.fuel.consumption must be above 0"},
        {"negative burning",
         {"mission", "spaceship", "fuel", "consumption"},
         -5,
         "mission.spaceship.fuel.consumption must be above 0"},
        {"the least burning", {"mission", "spaceship", "fuel", "consumption"}, 1, ""},
        {"no ships", {"mission", "landings"}, 0, "mission.landings must be at least 1"},
        {"one ship", {"mission", "landings"}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json root = ShippedData();
        json* node = &root;
        // Walks down by pointer so that the final assignment changes the tree itself and not a
        // copy. On a mutable json object, operator[] adds an absent key, so a mistyped path would
        // add a new value instead of failing here.
        for (const std::string& key : c.path) {
            node = &(*node)[key];
        }
        *node = c.value;
        const std::string error = ErrorOf(root);
        // Acceptance needs its own comparison, because searching for an empty text succeeds in any
        // string and would hide an unexpected error.
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// Puts four oddities in one document: a sign-in number outside the known methods, a repeated
// bonus, an unknown bonus and a malformed colour. The result must still carry a value, and each
// oddity must have its own trace in the warnings.
TEST(AppDataParserTest, CheckToleratedOdditiesAreWarnings) {
    json root = ShippedData();
    root["main"]["signinMethods"] = {0, 7};
    root["mission"]["bonusSettings"].push_back(root["mission"]["bonusSettings"][4]);  // turbo
    // The inner pair becomes an object with "id" as its single key, so the remaining bonus fields
    // are absent and must not cause a refusal.
    root["mission"]["bonusSettings"].push_back({{"id", "laser"}});
    root["mission"]["objectsSettings"][0]["normalColor"] = "#12345";
    const auto result = AppDataParser::ParseGameData(root.dump());
    ASSERT_TRUE(result.Ok()) << result.error;
    std::string all;
    for (const auto& w : result.warnings) {
        all += w + "\n";
    }
    EXPECT_NE(all.find("holds 7"), std::string::npos) << all;
    EXPECT_NE(all.find("\"turbo\" twice"), std::string::npos) << all;
    EXPECT_NE(all.find("unknown bonus id \"laser\""), std::string::npos) << all;
    EXPECT_NE(all.find("#12345"), std::string::npos) << all;
    // Both turbo entries stay in the list: both become slots and cards.
    EXPECT_EQ(result.value->mission.bonusSettings.size(), 8u);
}

// A table for just one of the two languages is usable and gives exactly one warning. A document
// without "t", or a translation that is a number, is refused instead.
TEST(AppDataParserTest, CheckALocalizationWithoutALocaleOfLangWarns) {
    const auto result = AppDataParser::ParseLocalization(R"({"t": {"en": {"a": "A"}}})");
    ASSERT_TRUE(result.Ok());
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("it"), std::string::npos);
    EXPECT_FALSE(AppDataParser::ParseLocalization(R"({"texts": {}})").Ok());
    EXPECT_FALSE(AppDataParser::ParseLocalization(R"({"t": {"en": {"a": 1}}})").Ok());
}

// An absent language is reported once as a whole, while a language that has a table is reported
// key by key. The English table holds bonus_fuel alone, so bonus_turbo must be listed and
// bonus_fuel must not.
TEST(AppDataParserTest, CheckMissingTranslationsAreFound) {
    const auto data = AppDataParser::ParseGameData(ReadContent("data.json"));
    ASSERT_TRUE(data.Ok());
    Quorvell::Data::LocalizationData texts;
    texts.t["en"]["bonus_fuel"] = "Fuel";
    const auto missing = AppDataParser::MissingTranslations(*data.value, texts);
    EXPECT_NE(std::find(missing.begin(), missing.end(), "it: (no table)"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "en: bonus_turbo"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "en: bonus_fuel"), missing.end());
}

// The start-up's road end to end without the engine: download over loopback, then parse.
std::string Download(services::HttpClient& client, engine::MainThreadQueue& queue,
                     const std::string& url, services::HttpResult& out) {
    // Stays empty until the callback has run, which tells "no answer yet" apart from an answer
    // that reports a failure. Draining the queue in the loop lets the callback run on this thread,
    // so the variable needs no lock. After ten seconds without an answer, out receives a default
    // HttpResult and its body is returned.
    std::optional<services::HttpResult> result;
    client.Get(url, [&](const services::HttpResult& r) { result = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    out = result.value_or(services::HttpResult{});
    return out.body;
}

TEST(AppDataParserTest, CanDownloadAndParseBothFilesOverLoopback) {
    LoopbackHttpServer server;
    server.Serve("/localization.json", ReadContent("localization.json"));
    server.Serve("/data.json", ReadContent("data.json"));
    // Declared before the client that is built on it, so that it is destroyed after the client;
    // the server, declared earlier still, outlives both.
    engine::MainThreadQueue queue;
    services::HttpClient client(queue, services::HttpClient::Options{});
    services::HttpResult result;
    const auto texts = AppDataParser::ParseLocalization(
        Download(client, queue, server.Url("/localization.json"), result));
    // Download has already filled result while the parser's argument was evaluated. Checking the
    // transport first makes a failed download show its own reason and not a parse error on its
    // body.
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_TRUE(texts.Ok()) << texts.error;
    const auto data =
        AppDataParser::ParseGameData(Download(client, queue, server.Url("/data.json"), result));
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_TRUE(data.Ok()) << data.error;
}

TEST(AppDataParserTest, CheckAServedBodyThatIsNotJsonEndsInAParseError) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route;
    // An HTML page in place of the configuration. Its content type says so too, yet the body still
    // reaches the parser, and the refusal must come from there.
    route.body = "<!doctype html><title>Captive portal</title>";
    route.contentType = "text/html";
    server.Serve("/data.json", route);
    engine::MainThreadQueue queue;
    services::HttpClient client(queue, services::HttpClient::Options{});
    services::HttpResult result;
    const auto data =
        AppDataParser::ParseGameData(Download(client, queue, server.Url("/data.json"), result));
    EXPECT_TRUE(result.Succeeded());  // the transport worked: the body is the fault
    EXPECT_FALSE(data.Ok());
    EXPECT_NE(data.error.find("not valid JSON"), std::string::npos) << data.error;
}

TEST(AppDataParserTest, CanReadTheBundledFilesThroughFileUrls) {
    engine::MainThreadQueue queue;
    services::HttpClient client(queue, services::HttpClient::Options{});
    services::HttpResult result;
    const auto data = AppDataParser::ParseGameData(Download(
        client, queue, std::string("file://") + QUORVELL_CONTENT_DIR + "/data.json", result));
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_TRUE(data.Ok()) << data.error;
}

}  // namespace
