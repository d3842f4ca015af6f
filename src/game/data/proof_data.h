#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/json_fields.h"

namespace Quorvell::Data {

/// One pointer event of a recorded flight: in which frame of the mission it came, what the
/// finger did and where (world units). Stored as {"frame": n, "press": [x, y]},
/// {"frame": n, "move": [x, y]} or {"frame": n, "release": true}.
struct ProofStepData {
    int frame = 0;     ///< frames since the mission scene was made
    std::string kind;  ///< "press", "move" or "release"
    float x = 0.0f;    ///< world units (press and move)
    float y = 0.0f;    ///< world units (press and move)

    static ProofStepData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const ProofStepData&, const ProofStepData&) = default;
};
QUORVELL_DATA_JSON_ADL(ProofStepData)

/// The landing that unlocked publishing a level, as it was flown in the editor's test flight:
/// the random seed the mission ran on, its frame rate, the pointer events up to the landing and
/// the frame of the landing. Replaying it on the level must land a ship again. Levels stored
/// without one are read as before.
struct ProofData {
    static constexpr int FPS_MIN = 10;                ///< slowest frame rate a proof may have
    static constexpr int FPS_MAX = 240;               ///< fastest frame rate a proof may have
    static constexpr int SECONDS_MAX = 180;           ///< longest flight a proof may hold
    static constexpr std::size_t STEPS_MAX = 20000;   ///< most pointer events a proof may hold
    static constexpr float COORDINATE_MAX = 1000.0f;  ///< farthest point from the centre

    int seed = 0;                      ///< the mission's random seed (0 and up)
    int fps = 60;                      ///< frames per second the flight ran at
    int landingFrame = 0;              ///< the frame of the landing
    std::vector<ProofStepData> steps;  ///< pointer events, by frame

    /// Reads a proof; throws DataError for a wrong shape or a value out of its range (frames
    /// out of order or past the landing, a flight longer than SECONDS_MAX, too many steps).
    static ProofData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    friend bool operator==(const ProofData&, const ProofData&) = default;
};
QUORVELL_DATA_JSON_ADL(ProofData)

}  // namespace Quorvell::Data
