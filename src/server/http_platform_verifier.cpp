#include "server/http_platform_verifier.h"

#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace server {

namespace {

size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

std::optional<services::PlatformCodeVerifier::Identity> HttpPlatformVerifier::Verify(
    const std::string& serverAuthCode) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        throw std::runtime_error("The games-platform verifier cannot be asked (no HTTP client).");
    }
    const std::string body = nlohmann::json{{"code", serverAuthCode}}.dump();
    std::string answer;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"), curl_slist_free_all);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("The games-platform verifier cannot be reached: ") +
                                 curl_easy_strerror(result));
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400 && status < 500) {
        return std::nullopt;
    }
    const nlohmann::json identity = nlohmann::json::parse(answer, nullptr, false);
    if (status != 200 || !identity.is_object() || !identity.contains("playerId") ||
        !identity["playerId"].is_string() || identity["playerId"].get<std::string>().empty()) {
        throw std::runtime_error("The games-platform verifier answered " + std::to_string(status) +
                                 " without a player.");
    }
    Identity found;
    found.playerId = identity["playerId"].get<std::string>();
    if (identity.contains("displayName") && identity["displayName"].is_string()) {
        found.displayName = identity["displayName"].get<std::string>();
    }
    return found;
}

}  // namespace server
