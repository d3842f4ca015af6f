#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/subscription.h"
#include "game/data/proof_data.h"

/// Records an editor test flight as it is flown, so that the landing that unlocks publishing
/// can be replayed: the random seed the mission runs on, the frame rate, and every press, move
/// and release of the finger with the frame it came in. It sits in the mission scene of a test
/// flight only, made before anything else of the scene.
class ProofRecorder : public engine::Component {
public:
    /// The seed the next test flight runs on instead of a fresh one (a replay sets it).
    static std::optional<std::uint32_t> ReplaySeed;

    /// Seeds the game's random numbers for a test flight about to be built (ReplaySeed, else a
    /// fresh seed) and remembers the seed; the mission scene calls it before building.
    static void BeginFlight();
    /// The seed of the flight begun last.
    static std::uint32_t FlightSeed() { return flightSeed; }

    /// Follows the pointer.
    void Awake() override;
    /// Counts the frame.
    void Update() override;
    /// Stops following the pointer.
    void OnDestroy() override;

    /// The flight so far as a proof whose landing is now.
    Quorvell::Data::ProofData Proof() const;
    /// Frames since the scene was made.
    int Frame() const { return frame; }

private:
    void Add(const char* kind, float x, float y);

    static std::uint32_t flightSeed;
    int frame = 0;
    double seconds = 0.0;
    std::vector<Quorvell::Data::ProofStepData> steps;
    engine::Subscription press;
    engine::Subscription move;
    engine::Subscription release;
};
