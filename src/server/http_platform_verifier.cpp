/*
 * Exchanges a games-platform code for a player identity with one blocking POST. Verify builds the
 * JSON body and the header, lets CurlTransfer bound the transfer, and sorts the outcome: a refusal
 * comes back as nothing, whereas trouble with the endpoint itself is thrown, so a caller can tell
 * the two apart.
 */
#include "server/http_platform_verifier.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "services/http/curl_transfer.h"

namespace server {

std::optional<services::PlatformCodeVerifier::Identity> HttpPlatformVerifier::Verify(
    const std::string& serverAuthCode) {
    services::CurlTransfer::InitialiseLibrary();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        throw std::runtime_error("The games-platform verifier cannot be asked (no HTTP client).");
    }
    const std::string body = nlohmann::json{{"code", serverAuthCode}}.dump();
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"), curl_slist_free_all);
    services::CurlTransfer::Limits limits;
    limits.totalTimeout = std::chrono::seconds(10);
    limits.maxBodyBytes = MAX_ANSWER_BYTES;
    limits.userAgent = "quorvell-server";
    services::CurlTransfer transfer(curl.get(), url, limits);
    // libcurl keeps only pointers to the header list and the body, so both must live until
    // curl_easy_perform returns.
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) {
        throw std::runtime_error(transfer.Failure(result, "the games-platform verifier"));
    }
    const long status = transfer.Status();
    const std::string& answer = transfer.Body();
    if (status >= 400 && status < 500) {
        return std::nullopt;
    }
    // Parsing without exceptions turns malformed text into a discarded value, which is_object()
    // rejects; a 200 with broken JSON, a 204 and an empty playerId thus end in the same throw.
    const nlohmann::json identity = nlohmann::json::parse(answer, nullptr, false);
    if (status != 200 || !identity.is_object() || !identity.contains("playerId") ||
        !identity["playerId"].is_string() || identity["playerId"].get<std::string>().empty()) {
        throw std::runtime_error("The games-platform verifier answered " + std::to_string(status) +
                                 " without a player.");
    }
    Identity found;
    found.playerId = identity["playerId"].get<std::string>();
    // The display name is optional: a missing or non-string one does not refuse the player.
    if (identity.contains("displayName") && identity["displayName"].is_string()) {
        found.displayName = identity["displayName"].get<std::string>();
    }
    return found;
}

}  // namespace server
