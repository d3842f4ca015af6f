#pragma once

#include <optional>
#include <string>

namespace services {

/// Checks a games-platform server authorisation code with the platform and says which player
/// it belongs to. An installation that offers games-platform sign-in configures one; without
/// it that sign-in fails with AuthErrorCode::ProviderNotConfigured.
class PlatformCodeVerifier {
public:
    /// The player a code was issued to.
    struct Identity {
        std::string playerId;     ///< the platform's stable id of the player
        std::string displayName;  ///< the player's name on the platform
    };

    virtual ~PlatformCodeVerifier() = default;
    /// The player `serverAuthCode` was issued to, or nothing when the platform refuses it.
    /// Runs on the authentication service's worker thread and may take a while (network);
    /// it may throw std::exception when the platform cannot be asked.
    virtual std::optional<Identity> Verify(const std::string& serverAuthCode) = 0;
};

}  // namespace services
