/*
 * Finds an image's size from the start of its file, without decoding pixels. ReadSize picks the
 * route by file extension: an .svg path has its opening text searched for the svg tag, and
 * anything else must begin with a PNG header. For SVG, ParseSvgSize combines the width, height and
 * viewBox attributes using the small text helpers above it. The output sizes are written only on
 * success, so callers keep their old values after a false.
 */
#include "engine/render/image_header.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Limits how much of an SVG is read; a tag that begins after this many bytes is not found.
constexpr size_t SVG_HEAD_BYTES = 16384;

uint32_t BigEndian(const unsigned char* bytes) {
    // The first byte is the most significant: 00 00 02 1C gives 2 * 256 + 28 = 540.
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// The value of attribute `name` inside the tag text, if present.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Requiring whitespace before the name keeps a search for "width" from matching inside
        // "stroke-width".
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t after = at + name.size();
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) {
            ++after;
        }
        if (startsWord && after < tag.size() && tag[after] == '=') {
            size_t quote = after + 1;
            while (quote < tag.size() && std::isspace(static_cast<unsigned char>(tag[quote]))) {
                ++quote;
            }
            if (quote < tag.size() && (tag[quote] == '"' || tag[quote] == '\'')) {
                size_t end = tag.find(tag[quote], quote + 1);
                if (end != std::string_view::npos) {
                    return tag.substr(quote + 1, end - quote - 1);
                }
            }
            // The name was found with an equals sign but no complete quoted value, so the search
            // ends here instead of trying later matches.
            return std::nullopt;
        }
        at = after;
    }
    return std::nullopt;
}

// A length such as "120", "120px", "3cm" in pixels (96 per inch); percentages have no size.
std::optional<float> Length(std::string_view text) {
    std::string value(text);
    char* end = nullptr;
    float number = std::strtof(value.c_str(), &end);
    // Writing the test as not greater than zero also rejects NaN, which fails any comparison.
    if (end == value.c_str() || !(number > 0.0f) || !std::isfinite(number)) {
        return std::nullopt;
    }
    std::string unit(end);
    unit.erase(
        std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
        unit.end());
    if (unit.empty() || unit == "px") {
        return number;
    }
    if (unit == "pt") {
        // A point is 1/72 inch, so "12pt" becomes 16 pixels.
        return number * 96.0f / 72.0f;
    }
    if (unit == "pc") {
        return number * 16.0f;
    }
    if (unit == "in") {
        return number * 96.0f;
    }
    if (unit == "cm") {
        return number * 96.0f / 2.54f;
    }
    if (unit == "mm") {
        return number * 96.0f / 25.4f;
    }
    return std::nullopt;
}

std::optional<float> LengthOf(std::string_view tag, std::string_view name) {
    std::optional<std::string_view> text = Attribute(tag, name);
    return text ? Length(*text) : std::nullopt;
}

}  // namespace

bool ImageHeader::IsSvg(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

bool ImageHeader::ParseSvgSize(std::string_view document, float& width, float& height) {
    size_t open = document.find("<svg");
    if (open == std::string_view::npos) {
        return false;
    }
    size_t close = document.find('>', open);
    // When the closing bracket is absent, for instance cut off by the read limit, the rest of the
    // text serves as the tag.
    std::string_view tag =
        document.substr(open, close == std::string_view::npos ? close : close - open);
    std::optional<float> w = LengthOf(tag, "width");
    std::optional<float> h = LengthOf(tag, "height");
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    if (auto box = Attribute(tag, "viewBox")) {
        std::string numbers(*box);
        // The view box may separate its numbers with commas or spaces; sscanf's format here
        // accepts only whitespace.
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        float minX = 0.0f;
        float minY = 0.0f;
        if (std::sscanf(numbers.c_str(), "%f %f %f %f", &minX, &minY, &boxWidth, &boxHeight) != 4) {
            // A partial match may already have stored a width: "0 0 100" sets boxWidth to 100 but
            // yields three numbers, so both are reset.
            boxWidth = boxHeight = 0.0f;
        }
    }
    bool hasBox = boxWidth > 0.0f && boxHeight > 0.0f;
    if (w && h) {
        width = *w;
        height = *h;
    } else if (w && hasBox) {
        width = *w;
        // The missing side follows the view box's proportions: width 120 with a box of 24 x 12
        // gives height 60.
        height = *w * boxHeight / boxWidth;
    } else if (h && hasBox) {
        height = *h;
        width = *h * boxWidth / boxHeight;
    } else if (hasBox) {
        // Also reached when width and height are percentages, since Length gives those no value.
        width = boxWidth;
        height = boxHeight;
    } else {
        return false;
    }
    return true;
}

bool ImageHeader::ReadSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    if (IsSvg(path)) {
        std::string head(SVG_HEAD_BYTES, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Cuts the buffer to the bytes actually read, so a short file leaves no trailing zero
        // characters to parse.
        head.resize(static_cast<size_t>(in.gcount()));
        float w = 0.0f;
        float h = 0.0f;
        if (!ParseSvgSize(head, w, h)) {
            return false;
        }
        // A declared size below half a pixel rounds to 0, so it is raised to 1.
        width = std::max(1, static_cast<int>(std::lround(w)));
        height = std::max(1, static_cast<int>(std::lround(h)));
        return true;
    }
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() != static_cast<std::streamsize>(header.size()) ||
        !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), header.begin())) {
        return false;
    }
    // In a PNG, the 8-byte signature is followed by the header chunk's 4-byte length and 4-byte
    // type, which puts the width at offset 16 and the height at 20.
    uint32_t w = BigEndian(&header[16]);
    uint32_t h = BigEndian(&header[20]);
    // The upper limit, 16777216, also keeps both values within int for the casts below.
    if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
