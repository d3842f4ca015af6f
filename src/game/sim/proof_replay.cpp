/*
 * Turns a level's recorded landing into a mission run and plays it to see whether a ship lands
 * again. SetupFor rewrites the setup from the proof and must come first; Run then steps a
 * MissionRunner on that setup and reads the verdict from its events.
 */
#include "game/sim/proof_replay.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/editor/publish/proof_recorder.h"
#include "game/sim/mission_runner.h"

MissionSetup ProofReplay::SetupFor(MissionSetup setup) {
    if (!setup.level.proof) {
        throw std::runtime_error(
            "the level holds no proof: land it in a test flight from the editor first");
    }
    const Quorvell::Data::ProofData& proof = *setup.level.proof;
    setup.seed = static_cast<std::uint32_t>(proof.seed);
    setup.fps = proof.fps;
    setup.fromEditor = true;
    setup.routes.clear();
    setup.script.clear();
    for (const Quorvell::Data::ProofStepData& recorded : proof.steps) {
        // At 60 frames per second a step of frame 30 gets t = 29.5 / 60, about 0.492; frame 0
        // would give a negative time and is raised to 0.
        PointerStep step;
        // Half a frame early, so that the step is due in exactly the frame it was recorded in.
        step.t = std::max(0.0, (recorded.frame - 0.5) / proof.fps);
        // Any kind other than "press" and "move" becomes a release.
        step.kind = recorded.kind == "press"  ? PointerStep::Kind::Press
                    : recorded.kind == "move" ? PointerStep::Kind::Move
                                              : PointerStep::Kind::Release;
        step.at = {recorded.x, recorded.y};
        setup.script.push_back(std::move(step));
    }
    setup.maxSeconds = static_cast<double>(proof.landingFrame) / proof.fps + GRACE_SECONDS;
    setup.screenshots.clear();
    setup.draw = false;
    return setup;
}

ProofVerdict ProofReplay::Run(MissionSetup setup) {
    ProofVerdict verdict;
    const auto& proof = setup.level.proof;
    // Read before setup is moved into the runner; the cast keeps the fraction, so frame 90 at 60
    // per second is 1.5 s.
    verdict.recordedSeconds = proof ? static_cast<double>(proof->landingFrame) / proof->fps : 0.0;
    ProofRecorder::ReplaySeed = setup.seed;
    // Clears the seed on exceptions too. Declared before the runner, it is destroyed after it, so
    // the seed holds for the runner's whole life.
    struct SeedReset {
        ~SeedReset() { ProofRecorder::ReplaySeed.reset(); }
    } reset;
    MissionRunner runner(std::move(setup));
    const auto landed = [&runner] {
        const auto& events = runner.Events();
        return std::any_of(events.begin(), events.end(),
                           [](const SimEvent& e) { return e.type == "landing"; });
    };
    verdict.landed = runner.StepUntil(landed, verdict.recordedSeconds + GRACE_SECONDS);
    verdict.frames = runner.Frames();
    if (verdict.landed) {
        for (const SimEvent& e : runner.Events()) {
            if (e.type == "landing") {
                verdict.landingSeconds = e.t;
                break;
            }
        }
    } else {
        verdict.reason = "The recorded flight ends without a landing.";
    }
    return verdict;
}
