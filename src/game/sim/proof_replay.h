#pragma once

#include <string>

#include "game/data/level_data.h"
#include "game/sim/mission_setup.h"

/// What replaying a level's proof showed.
struct ProofVerdict {
    bool landed = false;           ///< a ship landed
    double landingSeconds = 0.0;   ///< when, seconds since the mission started
    double recordedSeconds = 0.0;  ///< when the recorded flight landed
    long long frames = 0;          ///< frames replayed
    std::string reason;            ///< why the proof does not hold ("" when it landed)
};

/// Replays the landing recorded with a level (its proof) headless, as a test flight from the
/// editor on the proof's seed and frame rate, the finger doing what the recorded finger did in
/// the same frames, and tells whether a ship lands. The replay stops at the first landing or a
/// little after the recorded one (a bounded number of frames).
class ProofReplay {
public:
    /// Frames replayed past the recorded landing before the proof counts as failed.
    static constexpr int GRACE_SECONDS = 2;

    /// The run that replays `setup.level`'s proof: `setup` holds the configuration; its level,
    /// seed, frame rate, script and time limit are set here. Throws std::runtime_error when the
    /// level has no proof.
    static MissionSetup SetupFor(MissionSetup setup);
    /// Replays `setup` (made by SetupFor).
    static ProofVerdict Run(MissionSetup setup);
};
