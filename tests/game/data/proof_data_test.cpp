// The proof stored with a published level: read strictly (it is replayed on the server), written
// back the same, and absent from levels stored before proofs existed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/data_error.h"
#include "game/data/level_data.h"
#include "game/data/proof_data.h"

namespace {

using nlohmann::json;
using Quorvell::Data::DataError;
using Quorvell::Data::LevelData;
using Quorvell::Data::ProofData;

// Each call builds a new valid document, so a case can damage its copy without touching the
// others. The steps run in frame order (19, 20, 90), all before the landing at 400, and each has
// one action beside its frame. The cases below edit steps by index, so a change here can shift
// what they test.
json Proof() {
    return {{"seed", 42},
            {"fps", 60},
            {"landingFrame", 400},
            {"steps",
             {{{"frame", 19}, {"press", {0.0, -8.5}}},
              {{"frame", 20}, {"move", {0.25, -8.0}}},
              {{"frame", 90}, {"release", true}}}}};
}

TEST(ProofDataTest, AProofReadsAndWritesBackTheSame) {
    const ProofData proof = ProofData::FromJson(Proof());
    ASSERT_EQ(proof.steps.size(), 3u);
    EXPECT_EQ(proof.steps[1].kind, "move");
    EXPECT_FLOAT_EQ(proof.steps[1].x, 0.25f);
    EXPECT_EQ(proof.steps[2].kind, "release");
    // Compares parsed values rather than JSON text, so key order and number formatting in the
    // written document play no part.
    EXPECT_EQ(ProofData::FromJson(proof.ToJson()), proof);
}

TEST(ProofDataTest, ALevelWithoutAProofReadsAsBeforeAndIsWrittenWithoutOne) {
    const LevelData level = LevelData::FromJson({{"id", 3}, {"title", "Old"}});
    EXPECT_FALSE(level.proof.has_value());
    EXPECT_FALSE(level.ToJson().contains("proof"));
    // Starting from what ToJson wrote leaves the added proof as the one difference between the two
    // reads.
    json withProof = level.ToJson();
    withProof["proof"] = Proof();
    EXPECT_EQ(LevelData::FromJson(withProof).proof->landingFrame, 400);
}

TEST(ProofDataTest, AProofOutOfShapeOrRangeIsRefusedWithWhereItIsWrong) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; one that
        // captured would not convert.
        void (*change)(json&);
        const char* path;
    };
    // Each entry breaks one rule and gives the path the error must carry. The long flight lands at
    // 60 * 181 = 10860 frames, 181 seconds at 60 fps. For the order case, step 0 moves to frame 30
    // and the error is expected at step 1, whose 20 now goes backwards.
    const std::vector<Case> cases = {
        {"a slow frame rate", [](json& p) { p["fps"] = 5; }, "fps"},
        {"a fast frame rate", [](json& p) { p["fps"] = 100000; }, "fps"},
        {"a negative seed", [](json& p) { p["seed"] = -1; }, "seed"},
        {"a flight too long", [](json& p) { p["landingFrame"] = 60 * 181; }, "landingFrame"},
        {"a step after the landing", [](json& p) { p["steps"][2]["frame"] = 401; },
         "steps[2].frame"},
        {"steps out of order", [](json& p) { p["steps"][0]["frame"] = 30; }, "steps[1].frame"},
        {"a step doing two things",
         [](json& p) {
             p["steps"][0]["move"] = json::array({0, 0});
         },
         "steps[0]"},
        {"a point off the field", [](json& p) { p["steps"][0]["press"][0] = 1e9; },
         "steps[0].press"},
        {"a point of one number", [](json& p) { p["steps"][0]["press"] = {1}; }, "steps[0].press"},
        {"a release that is not", [](json& p) { p["steps"][2]["release"] = false; },
         "steps[2].release"},
        {"too many steps",
         [](json& p) {
             p["steps"] = json::array();
             // The <= pushes STEPS_MAX + 1 entries, one over the limit. The expected path is the
             // list without an index, so its length must be what is reported.
             for (std::size_t i = 0; i <= ProofData::STEPS_MAX; ++i) {
                 p["steps"].push_back({{"frame", 0}, {"release", true}});
             }
         },
         "steps"},
    };
    for (const Case& c : cases) {
        json proof = Proof();
        c.change(proof);
        try {
            ProofData::FromJson(proof);
            // Reached when the read did not throw. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.name << " was read";
        } catch (const DataError& error) {
            EXPECT_EQ(error.Path(), c.path) << c.name << ": " << error.what();
        }
    }
}

}  // namespace
