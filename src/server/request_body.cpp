/*
 * Turns raw request text into checked values, throwing ApiError::BadRequest at the first thing
 * malformed. A body goes through Object, which measures its nesting before parsing it; the field
 * readers then take single values from the parsed object. Paths are handled apart from bodies:
 * they are split first and decoded segment by segment. The functions share no state.
 */
#include "server/request_body.h"

#include <algorithm>

#include "server/api_error.h"

namespace server {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string Decoded(const std::string& segment) {
    std::string text;
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            text += segment[i];
            continue;
        }
        // Both digits must lie inside the segment: "%41" passes with 2 < 3, while "%4" fails with
        // 2 < 2. A bad first digit also makes `low` -1, so one test below covers each case.
        const int high = i + 2 < segment.size() ? HexValue(segment[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(segment[i + 2]) : -1;
        if (low < 0) {
            throw ApiError::BadRequest("The path holds a malformed %-escape.");
        }
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

}  // namespace

// Brackets count only outside strings, so {"a":[1,"["]} gives 2.
int RequestBody::DepthOf(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

nlohmann::json RequestBody::Object(const std::string& body) {
    if (DepthOf(body) > MAX_DEPTH) {
        throw ApiError::BadRequest("The body nests arrays and objects more than " +
                                   std::to_string(MAX_DEPTH) + " levels deep.");
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // turns into a BadRequest.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw ApiError::BadRequest("The body must be a JSON object.");
    }
    return json;
}

// An empty string is refused just like a missing key or another type.
std::string RequestBody::Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() ||
        found->get_ref<const std::string&>().empty()) {
        throw ApiError::BadRequest(std::string("The body needs \"") + key + "\" as a string.");
    }
    return found->get<std::string>();
}

std::string RequestBody::OptionalText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    // An explicit null counts as missing; any other type but a string is refused.
    if (found == object.end() || found->is_null()) {
        return "";
    }
    if (!found->is_string()) {
        throw ApiError::BadRequest(std::string("\"") + key + "\" must be a string.");
    }
    return found->get<std::string>();
}

std::int64_t RequestBody::Integer(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    // The parser holds non-negative integers as unsigned, so 9223372036854775808 would pass the
    // type test yet not fit the signed result. 5.0 is a floating-point value and is refused.
    if (found == object.end() || !found->is_number_integer() ||
        (found->is_number_unsigned() && found->get<std::uint64_t>() > INT64_MAX)) {
        throw ApiError::BadRequest(std::string("The body needs \"") + key +
                                   "\" as a whole number.");
    }
    return found->get<std::int64_t>();
}

std::vector<std::string> RequestBody::PathSegments(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        // Splitting comes before decoding, so "a%2Fb" stays one segment, "a/b". Empty segments are
        // kept: "/a/" gives "", "a" and "". For the last segment `slash` is npos, and substr cuts
        // the huge length at the end of the path.
        segments.push_back(Decoded(path.substr(start, slash - start)));
        if (slash == std::string::npos) {
            return segments;
        }
        start = slash + 1;
    }
}

}  // namespace server
