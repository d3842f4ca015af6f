#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace services {

/// Checks, before a level is published, that the level can be won: it replays the landing
/// recorded with the level (its "proof" field) and tells whether the ship lands. The stores
/// know nothing of missions; whoever owns a store (the game, the runner, the server's
/// executable) gives it one. Called on a worker thread, never on the game's or the network's.
class LevelProofVerifier {
public:
    virtual ~LevelProofVerifier() = default;

    /// Nothing when the proof of `level` (a level document) lands; otherwise why it does not,
    /// as a sentence for the author ("The recorded flight ends without a landing.").
    virtual std::optional<std::string> Refusal(const nlohmann::json& level) = 0;
};

}  // namespace services
