/*
 * Reads and writes recorded flights, refusing on reading what breaks the limits in ProofData.
 * ProofStepData::FromJson checks one pointer event alone, with RequirePoint for its coordinates;
 * ProofData::FromJson then checks the flight as a whole, including the order of the steps. A
 * failed check throws DataError, so a caller gets a complete flight or none. The ToJson methods
 * write without checking.
 */
#include "game/data/proof_data.h"

#include <cmath>

namespace Quorvell::Data {

namespace {

// Reads into a list first so that the length can be tested: [3, 4] passes, [3] and [3, 4, 5]
// throw. step is written once both values have passed.
void RequirePoint(const nlohmann::json& j, const char* key, ProofStepData& step) {
    std::vector<float> point;
    Json::ReadField(j, key, point);
    if (point.size() != 2) {
        throw DataError(key, "expected [x, y]");
    }
    for (const float value : point) {
        // NaN compares false with the limit, so isfinite has to catch it. The limit itself is
        // allowed: 1000 and -1000 pass.
        if (!std::isfinite(value) || std::fabs(value) > ProofData::COORDINATE_MAX) {
            throw DataError(key, "a coordinate out of the field");
        }
    }
    step.x = point[0];
    step.y = point[1];
}

}  // namespace

ProofStepData ProofStepData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    ProofStepData step;
    Json::ReadField(j, "frame", step.frame);
    if (step.frame < 0) {
        throw DataError("frame", "expected a frame of 0 or more");
    }
    const bool press = j.contains("press");
    const bool move = j.contains("move");
    const bool release = j.contains("release");
    // Counts the keys present, whatever their values: none gives 0, press with move gives 2, and
    // both throw.
    if (int(press) + int(move) + int(release) != 1) {
        throw DataError("", "expected one of \"press\", \"move\" or \"release\"");
    }
    if (release) {
        bool released = false;
        Json::ReadField(j, "release", released);
        if (!released) {
            throw DataError("release", "expected true");
        }
        step.kind = "release";
        return step;
    }
    step.kind = press ? "press" : "move";
    RequirePoint(j, press ? "press" : "move", step);
    return step;
}

nlohmann::json ProofStepData::ToJson() const {
    nlohmann::json j = {{"frame", Json::WriteValue(frame)}};
    if (kind == "release") {
        j["release"] = true;
    } else {
        // Any kind other than "release" and "press" is written as a move.
        j[kind == "press" ? "press" : "move"] = {Json::WriteValue(x), Json::WriteValue(y)};
    }
    return j;
}

ProofData ProofData::FromJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    ProofData proof;
    Json::ReadField(j, "seed", proof.seed);
    Json::ReadField(j, "fps", proof.fps);
    Json::ReadField(j, "landingFrame", proof.landingFrame);
    const auto steps = j.find("steps");
    // Tested on the raw array, so an oversized list is refused before its steps are converted.
    if (steps != j.end() && steps->is_array() && steps->size() > STEPS_MAX) {
        throw DataError("steps", "more than " + std::to_string(STEPS_MAX) + " pointer events");
    }
    Json::ReadField(j, "steps", proof.steps);
    if (proof.seed < 0) {
        throw DataError("seed", "expected a seed of 0 or more");
    }
    if (proof.fps < FPS_MIN || proof.fps > FPS_MAX) {
        throw DataError("fps", "expected " + std::to_string(FPS_MIN) + " to " +
                                   std::to_string(FPS_MAX) + " frames per second");
    }
    // Needs the fps check above to come first: it keeps the product at 240 * 180 = 43200 or less,
    // so it cannot overflow. At 60 fps the limit is 10800 frames.
    if (proof.landingFrame < 0 || proof.landingFrame > proof.fps * SECONDS_MAX) {
        throw DataError("landingFrame",
                        "expected a landing within " + std::to_string(SECONDS_MAX) + " seconds");
    }
    int previous = 0;
    for (std::size_t i = 0; i < proof.steps.size(); ++i) {
        const int frame = proof.steps[i].frame;
        // Events may share a frame: with the landing in frame 9, frames 5, 5, 9 pass, while 5, 4
        // throws for steps[1].
        if (frame < previous || frame > proof.landingFrame) {
            throw DataError("steps[" + std::to_string(i) + "].frame",
                            "expected frames in order, none after the landing");
        }
        previous = frame;
    }
    return proof;
}

nlohmann::json ProofData::ToJson() const {
    return {{"seed", Json::WriteValue(seed)},
            {"fps", Json::WriteValue(fps)},
            {"landingFrame", Json::WriteValue(landingFrame)},
            {"steps", Json::WriteValue(steps)}};
}

}  // namespace Quorvell::Data
