/*
 * Checks names, document addresses and document contents, and throws ApiError::BadRequest for what
 * it refuses. Names are decoded one UTF-8 sequence at a time, so that control characters are
 * judged by code point. Fault describes a problem as a phrase, Require builds the error around it,
 * and RequireAddress applies Require to both parts before its level number rule. RequireDocument
 * is separate and looks only for NUL characters.
 */
#include "server/request_names.h"

#include <vector>

#include "server/api_error.h"
#include "services/docdb/level_numbering.h"

namespace server {

namespace {

// The length of the UTF-8 sequence starting at `text[at]`, or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t at, std::uint32_t& code) {
    // Bytes are read as unsigned because plain char may be signed, which would make bytes from
    // 0x80 up negative in the comparisons.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        // `lowest` is the smallest code point that needs this length; anything below it is an
        // overlong form, such as C0 80 for U+0000.
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Takes a code point, not a byte: U+00C9 is stored as C3 89, and its second byte alone would look
// like a control character.
bool IsControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

}  // namespace

bool RequestNames::IsUtf8(std::string_view text) {
    std::uint32_t code = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at, code);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string RequestNames::Fault(std::string_view name) {
    if (name.empty()) {
        return "is empty";
    }
    // The limit counts bytes, not characters: 85 three-byte characters fit (255 bytes), 86 do not.
    if (name.size() > MAX_NAME_BYTES) {
        return "is longer than " + std::to_string(MAX_NAME_BYTES) + " bytes";
    }
    std::uint32_t code = 0;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = SequenceLength(name, at, code);
        if (length == 0) {
            return "is not valid UTF-8";
        }
        if (IsControl(code)) {
            return "holds a control character (such as NUL)";
        }
        at += length;
    }
    // Require takes the empty string to mean acceptable, so each refusal above must return some
    // text.
    return "";
}

std::int64_t RequestNames::LevelNumberOf(std::string_view id) {
    // The namespace is needed: unqualified, the name would find this method and call itself
    // without end.
    return services::LevelNumberOf(id);
}

bool RequestNames::HoldsLevelNumbers(std::string_view collection) {
    return collection == "levels" || collection == "deletedLevels";
}

void RequestNames::Require(std::string_view name, const char* what) {
    const std::string fault = Fault(name);
    if (!fault.empty()) {
        // The name itself is not repeated: it may be anything the client sent.
        throw ApiError::BadRequest(std::string("The ") + what + " " + fault + "; a name is 1 to " +
                                   std::to_string(MAX_NAME_BYTES) +
                                   " bytes of UTF-8 without control characters.");
    }
}

void RequestNames::RequireAddress(std::string_view collection, std::string_view id) {
    Require(collection, "collection name");
    Require(id, "document id");
    // Runs after both Require calls, so the id is already a well-formed name. The message can
    // repeat the collection, since here it is one of two fixed names.
    if (HoldsLevelNumbers(collection) && LevelNumberOf(id) == 0) {
        throw ApiError::BadRequest("A document of \"" + std::string(collection) +
                                   "\" is a level number: a whole number from 1 to " +
                                   std::to_string(MAX_LEVEL_NUMBER) +
                                   ", written without "
                                   "leading zeros.");
    }
}

void RequestNames::RequireDocument(const nlohmann::json& data) {
    // Walked with a list of its own rather than recursion: the depth is bounded when the body
    // is read, but this costs nothing either way.
    const auto hasNul = [](const std::string& text) {
        return text.find('\0') != std::string::npos;
    };
    // Holds pointers into `data`, so no values are copied; they stay valid because `data` is not
    // changed during the walk.
    std::vector<const nlohmann::json*> pending{&data};
    while (!pending.empty()) {
        const nlohmann::json& value = *pending.back();
        pending.pop_back();
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (hasNul(it.key())) {
                    throw ApiError::BadRequest(
                        "A field name in the document holds a NUL character (\\u0000).");
                }
                pending.push_back(&it.value());
            }
        } else if (value.is_array()) {
            for (const auto& item : value) {
                pending.push_back(&item);
            }
        } else if (value.is_string() && hasNul(value.get_ref<const std::string&>())) {
            throw ApiError::BadRequest("A text in the document holds a NUL character (\\u0000).");
        }
    }
}

}  // namespace server
