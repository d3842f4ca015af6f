#pragma once

#include <string>

#include "services/auth/platform_code_verifier.h"

namespace server {

/// Checks games-platform codes with a verifier endpoint (a server setting): POSTs
/// {"code": "..."} to it; 200 with {"playerId", "displayName"} accepts the code, a 4xx answer
/// refuses it, anything else (no connection, 5xx, an answer without a player) throws.
class HttpPlatformVerifier : public services::PlatformCodeVerifier {
public:
    /// A verifier asking `url`.
    explicit HttpPlatformVerifier(std::string url) : url(std::move(url)) {}

    /// The player the code belongs to, or nothing when the endpoint refuses it.
    std::optional<Identity> Verify(const std::string& serverAuthCode) override;

private:
    std::string url;
};

}  // namespace server
