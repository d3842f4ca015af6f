/*
 * Counts and cuts UTF-8 by telling lead bytes from continuation bytes. The input is not validated;
 * cutting forwards relies on offsets that start on a character.
 */
#include "engine/text/utf8.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the bit form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

}  // namespace

size_t Utf8::CodePointCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char byte : text) {
        if (!IsContinuation(byte)) {
            ++count;
        }
    }
    return count;
}

size_t Utf8::Utf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char byte : text) {
        if (IsContinuation(byte)) {
            continue;
        }
        // A lead byte of 0xF0 or above starts a four-byte character, which takes a surrogate pair
        // in UTF-16.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

size_t Utf8::NextBoundary(std::string_view text, size_t offset) {
    if (offset >= text.size()) {
        return text.size();
    }
    ++offset;
    while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) {
        ++offset;
    }
    return offset;
}

bool Utf8::PopBack(std::string& text) {
    if (text.empty()) {
        return false;
    }
    size_t end = text.size() - 1;
    // Steps back to the lead byte, so a three-byte character is removed whole.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) {
        --end;
    }
    text.erase(end);
    return true;
}

std::string Utf8::Prefix(std::string_view text, size_t count) {
    size_t offset = 0;
    // Stops at the end of the text, so a count that is too large returns all of it.
    for (size_t i = 0; i < count && offset < text.size(); ++i) {
        offset = NextBoundary(text, offset);
    }
    return std::string(text.substr(0, offset));
}

}  // namespace engine
