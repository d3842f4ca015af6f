/*
 * Converts numbers to and from text without locale influence. Both parsers trim the text first and
 * accept it only if the conversion consumes all that remains, so "12abc" gives none.
 */
#include "game/editor/panel/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    // A leading '+' is a number too, as players type it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // std::from_chars rejects a leading plus, so it is dropped here. The conditions leave
        // "+-5" and a lone "+" untouched, and both then fail to parse.
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

// std::to_chars and std::from_chars never consult a locale: that is the whole point here.
std::string NumberText::Format(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string NumberText::Format(int value) {
    // The longest int text, "-2147483648", has 11 characters, so the conversion can't run out of
    // room. No terminator is written, which is why the string is built from the end pointer.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1,5" stops at the comma and 1e40 is out of range, so both give none. "inf" and "nan" do
    // convert, hence the finite check.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> NumberText::ParseInt(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.5" stops at the point and 2147483648 exceeds int, so both give none.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
