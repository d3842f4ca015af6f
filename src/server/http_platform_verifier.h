#pragma once

#include <cstddef>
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
    static constexpr size_t MAX_ANSWER_BYTES = 64u * 1024u;  ///< an identity is a few hundred bytes

    std::string url;
};

}  // namespace server
