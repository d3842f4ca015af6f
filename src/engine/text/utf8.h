#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Small helpers for UTF-8 strings: counting and cutting by whole characters.
class Utf8 {
public:
    /// Number of characters (code points) in `text`.
    static size_t CodePointCount(std::string_view text);
    /// Length of `text` in UTF-16 code units (characters outside the basic plane count 2).
    static size_t Utf16Length(std::string_view text);
    /// Byte offset just after the character that starts at byte `offset`.
    static size_t NextBoundary(std::string_view text, size_t offset);
    /// Removes the last character; returns false when `text` was empty.
    static bool PopBack(std::string& text);
    /// The first `count` characters of `text`.
    static std::string Prefix(std::string_view text, size_t count);
};

}  // namespace engine
