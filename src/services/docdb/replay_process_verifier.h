#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/docdb/level_proof_verifier.h"

namespace services {

/// What bounds one replay of a proof.
struct ReplayLimits {
    int cpuSeconds = 5;                  ///< CPU seconds the replay may use
    int wallSeconds = 20;                ///< real seconds before it is killed
    unsigned long long memoryBytes = 0;  ///< address space it may take (0: no cap; a sanitizer
                                         ///< build's runner reserves far more than it uses)
};

/// Replays a level's proof in a process of its own: the game's headless runner
/// (`quorvell-sim --level FILE --replay`), which flies the recorded landing on the game's own
/// mission code. A process keeps the replay's game state apart from the caller's (a running
/// game, or other replays at the same time) and bounds it: at most `cpuSeconds` of CPU
/// (RLIMIT_CPU), `wallSeconds` of real time (then it is killed) and a cap on its memory.
/// The level goes to the runner as a temporary file; nothing of it reaches a command line.
class ReplayProcessVerifier : public LevelProofVerifier {
public:
    /// What bounds one replay.
    using Limits = ReplayLimits;

    /// Replays with the runner at `runner`; `contentDir` ("" = the runner's own) holds the
    /// configuration the level is flown with.
    explicit ReplayProcessVerifier(std::filesystem::path runner,
                                   std::filesystem::path contentDir = {}, Limits limits = {});

    /// Nothing when the recorded flight lands; otherwise why not (no proof, a proof that does
    /// not read, no landing, a replay that ran out of time or could not start).
    std::optional<std::string> Refusal(const nlohmann::json& level) override;

    /// The runner beside the executable `self`, in the same folder (as built and as installed).
    static std::filesystem::path RunnerBeside(const std::filesystem::path& self);

private:
    std::filesystem::path runner;
    std::filesystem::path contentDir;
    Limits limits;
};

}  // namespace services
