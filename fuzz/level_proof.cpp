// A level's proof as a publisher sends it: read, then replayed headless on a bundled level
// through the real mission scene, the finger doing what the proof says, for a short while.
#include <algorithm>
#include <filesystem>

#include "fuzz_support.h"
#include "game/data/data_error.h"
#include "game/data/json_fields.h"
#include "game/sim/mission_content.h"
#include "game/sim/proof_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    Quorvell::Data::ProofData proof;
    try {
        proof = Quorvell::Data::ProofData::FromJson(
            Quorvell::Data::Json::ParseText(FuzzSupport::Text(data, size)));
    } catch (const Quorvell::Data::DataError&) {
        return 0;  // refused with a reason
    }
    static const MissionSetup bundled = [] {
        MissionSetup made = MissionContent::Bundled({});
        made.level = FuzzSupport::BundledLevel("001.json");
        return made;
    }();
    MissionSetup setup = bundled;
    setup.level.proof = proof;
    setup = ProofReplay::SetupFor(std::move(setup));
    double previous = 0.0;
    for (const PointerStep& step : setup.script) {
        if (step.t < previous || step.t > setup.maxSeconds) {
            FuzzSupport::Broken("a replayed step is out of order or past the replay's end");
        }
        previous = step.t;
    }
    // Long proofs are replayed only in part here: the fuzzer wants many short runs.
    setup.maxSeconds = std::min(setup.maxSeconds, 1.5);
    setup.level.proof->landingFrame = std::min(setup.level.proof->landingFrame, proof.fps);
    setup.dataDir = FuzzSupport::ScratchFolder() / "proof";
    std::error_code ec;
    std::filesystem::remove_all(setup.dataDir, ec);
    const ProofVerdict verdict = ProofReplay::Run(std::move(setup));
    if (verdict.landed != verdict.reason.empty()) {
        FuzzSupport::Broken("a replay that landed gives a reason, or one that did not gives none");
    }
    return 0;
}
