#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace server {

/// The shape of every name a request gives the store: collection names, document ids and
/// field names. A name is 1 to MAX_NAME_BYTES bytes of valid UTF-8 without control characters
/// (no NUL, nothing below U+0020, no U+007F to U+009F), so it reaches both stores whole and
/// comes back out as valid JSON text. The ids of `levels` and `deletedLevels` are level
/// numbers: positive whole numbers written plainly ("7", not "07" or "+7"). Refusals throw
/// ApiError::BadRequest before any store is touched.
class RequestNames {
public:
    /// The longest name, in bytes.
    static constexpr std::size_t MAX_NAME_BYTES = 256;
    /// The largest level number (the game keeps it in a 32-bit integer).
    static constexpr std::int64_t MAX_LEVEL_NUMBER = 2147483647;

    /// Why `name` is not an acceptable name, or "" when it is.
    static std::string Fault(std::string_view name);
    /// True when `text` is valid UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
    static bool IsUtf8(std::string_view text);
    /// The level number `id` writes, or 0 when it writes none.
    static std::int64_t LevelNumberOf(std::string_view id);
    /// True for the collections whose ids are level numbers.
    static bool HoldsLevelNumbers(std::string_view collection);

    /// Refuses `name` as the `what` of a request ("collection name", "field name", ...).
    static void Require(std::string_view name, const char* what);
    /// Refuses the address of one document.
    static void RequireAddress(std::string_view collection, std::string_view id);
    /// Refuses a document to store with a NUL in a key or a text at any depth (PostgreSQL
    /// cannot keep one, so neither store takes it). The document's own keys are its data and
    /// need not be names: the fields a request addresses are checked with Require.
    static void RequireDocument(const nlohmann::json& data);
};

}  // namespace server
