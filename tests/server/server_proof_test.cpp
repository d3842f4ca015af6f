// A published level is proven winnable: the server replays the landing recorded with it on the
// game's own runner before anything is written, and refuses one whose flight does not land.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "server/support/backend_fixture.h"
#include "services/docdb/replay_process_verifier.h"

namespace {

using nlohmann::json;
using server_testing::BackendFixture;
using server_testing::Player;

// A level built in the editor and landed in its test flight, with the landing as its proof.
json ProvenLevel(const std::string& author) {
    std::ifstream in(std::string(QUORVELL_TEST_SOURCE_DIR) + "/server/fixtures/proven_level.json");
    json level = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // User ids are handed out at sign-in, so the recorded file cannot know the author and each
    // test fills it in. The id is set to 0 because publishing picks the number.
    level["author"] = author;
    level["id"] = 0;
    return level;
}

class ServerProof : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The verifier runs the real simulator binary with the game's content, so these tests
        // replay actual flights and do not rely on a stub's verdict.
        UseProofVerifier(std::make_shared<services::ReplayProcessVerifier>(QUORVELL_SIM_BINARY,
                                                                           QUORVELL_CONTENT_DIR));
        ann = SignInAnonymously();
        // Number 1 is taken and 2 was freed by a deletion, which makes 2 the number the next
        // published level should get.
        Seed("levels", "1", {{"id", 1}, {"author", ann.userId}, {"title", "First"}});
        Seed("deletedLevels", "2",
             {{"author", ann.userId}, {"deletedOn", "2024-02-01T00:00:00.000Z"}});
    }

    server_testing::HttpAnswer Send(const char* method, const std::string& path, const json& body) {
        return Client().Send(method, path, body.dump(), ann.accessToken);
    }

    Player ann;
};
QUORVELL_ON_BOTH_STORES(ServerProof);

TEST_P(ServerProof, ALevelWhoseLandingReplaysIsPublishedUnderTheFreedNumber) {
    const auto answer = Send("POST", "/v1/levels/publish", ProvenLevel(ann.userId));
    ASSERT_EQ(answer.status, 200) << answer.text;
    // The level was sent with id 0; the answer tells the client which number it received.
    EXPECT_EQ(answer.body["id"], 2);
    EXPECT_TRUE(Stored("levels", "2").contains("proof"));
    // Taking the number also removes it from the freed ones, so that a later level is not given 2
    // again.
    EXPECT_TRUE(Stored("deletedLevels", "2").is_null());
}

TEST_P(ServerProof, AProofThatDoesNotLandIsRefusedWith422AndNothingIsWritten) {
    // Tamper is a plain function pointer, which a lambda converts to only as long as it captures
    // nothing.
    struct Case {
        const char* name;
        void (*tamper)(json& level);
        const char* says;
    };
    // The expected texts keep three refusals apart: a flight that was replayed and did not land, a
    // level without a proof, and a proof that cannot be read. Moving the planet leaves the proof
    // itself untouched, which shows that the replay uses the level as it was sent.
    const std::vector<Case> cases = {
        {"the route wiped", [](json& l) { l["proof"]["steps"] = json::array(); },
         "without a landing"},
        {"the route moved off the planet",
         [](json& l) {
             for (json& step : l["proof"]["steps"]) {
                 for (const char* kind : {"press", "move"}) {
                     if (step.contains(kind)) {
                         // Shifts the second coordinate of each touch by 6, so the steps stay well
                         // formed but no longer describe the recorded route.
                         step[kind][1] = step[kind][1].get<double>() - 6.0;
                     }
                 }
             }
         },
         "without a landing"},
        {"the planet moved after the flight",
         [](json& l) {
             for (json& object : l["levelObjects"]) {
                 if (object["type"] == "planet") {
                     object["transform"]["posX"] = json::array({4.5});
                 }
             }
         },
         "without a landing"},
        {"no proof", [](json& l) { l.erase("proof"); }, "no recorded landing"},
        {"a proof that does not read", [](json& l) { l["proof"]["fps"] = 100000; },
         "could not be read"},
    };
    const json before = Snapshot();
    for (const Case& c : cases) {
        // Built anew for each case, so that one change does not carry over into the next.
        json level = ProvenLevel(ann.userId);
        c.tamper(level);
        // A level can be written by publishing or by a direct PUT, and both have to ask for the
        // proof; otherwise one would be a way around the other.
        for (const char* method : {"POST", "PUT"}) {
            const auto answer = std::string(method) == "POST"
                                    ? Send("POST", "/v1/levels/publish", level)
                                    : Send("PUT", "/v1/documents/levels/5", level);
            EXPECT_EQ(answer.status, 422) << c.name << " " << method << ": " << answer.text;
            EXPECT_NE(answer.body["error"].value("message", "").find(c.says), std::string::npos)
                << c.name << ": " << answer.text;
        }
    }
    // Only the two collections a publish would change are compared: no level was added and the
    // freed number 2 is still free.
    EXPECT_EQ(Snapshot()["levels"], before["levels"]);
    EXPECT_EQ(Snapshot()["deletedLevels"], before["deletedLevels"]);
}

}  // namespace
