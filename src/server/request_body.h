#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace server {

/// Reading the JSON bodies and paths of requests; anything malformed throws
/// ApiError::BadRequest saying what was expected.
class RequestBody {
public:
    /// The deepest nesting of arrays and objects a body may have (the game's documents need
    /// fewer than ten levels); deeper bodies are refused before they are parsed.
    static constexpr int MAX_DEPTH = 32;

    /// `body` parsed as a JSON object, at most MAX_DEPTH deep.
    static nlohmann::json Object(const std::string& body);
    /// The string `key` of `object`.
    static std::string Text(const nlohmann::json& object, const char* key);
    /// The string `key` of `object`, or "" when it is missing.
    static std::string OptionalText(const nlohmann::json& object, const char* key);
    /// The whole number `key` of `object`.
    static std::int64_t Integer(const nlohmann::json& object, const char* key);
    /// The '/'-separated segments of `path`, each percent-decoded.
    static std::vector<std::string> PathSegments(const std::string& path);
    /// How deeply `text` nests arrays and objects (JSON text; strings are skipped), counted
    /// without parsing and without recursion.
    static int DepthOf(const std::string& text);
};

}  // namespace server
