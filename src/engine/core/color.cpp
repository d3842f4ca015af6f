/*
 * Converts colours between HTML text and floats in 0..1, and blends them. TryParseHtml does the
 * parsing, by name table or by hex digits, and ParseHtml wraps it to throw on failure. In the
 * other direction ToHtml writes each channel through ToByte.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Values are packed as 0xRRGGBBAA, and names must be lower case because the lookup lowers its
// input. Some differ from the constants of the same name: "green" here has a green channel of 128,
// while Color::Green() is full green.
constexpr std::array<NamedColor, 24> NAMED_COLORS{{
    {"red", 0xff0000ff},      {"cyan", 0x00ffffff},      {"blue", 0x0000ffff},
    {"darkblue", 0x0000a0ff}, {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff},
    {"yellow", 0xffff00ff},   {"lime", 0x00ff00ff},      {"fuchsia", 0xff00ffff},
    {"white", 0xffffffff},    {"silver", 0xc0c0c0ff},    {"grey", 0x808080ff},
    {"gray", 0x808080ff},     {"black", 0x000000ff},     {"orange", 0xffa500ff},
    {"brown", 0xa52a2aff},    {"maroon", 0x800000ff},    {"green", 0x008000ff},
    {"olive", 0x808000ff},    {"navy", 0x000080ff},      {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},     {"magenta", 0xff00ffff},   {"pink", 0xffc0cbff},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Takes the bytes from the top down: 0xffa500ff becomes 1, 165 / 255 (about 0.647), 0 and 1.
Color FromRgba(uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xff) / 255.0f,
            static_cast<float>((v >> 16) & 0xff) / 255.0f,
            static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
}

}  // namespace

std::optional<Color> Color::TryParseHtml(std::string_view text) {
    // Must come first, since the next test reads text[0].
    if (text.empty()) {
        return std::nullopt;
    }
    if (text[0] != '#') {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& named : NAMED_COLORS) {
            if (named.name == lower) {
                return FromRgba(named.rgba);
            }
        }
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // The digit count alone selects the form; 5 or 7 digits fit none. It also keeps the loop below
    // within the 8 slots of `digits`.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    std::array<int, 8> digits{};
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    // Alpha starts at 255, so the forms without alpha digits come out opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    bool shortForm = hex.size() <= 4;
    size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        // A short digit stands for itself doubled, and 17 times the digit does that: A is 10, and
        // 170 is 0xAA. "#F80" therefore gives 255, 136, 0.
        channels[i] = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    }
    return Color{static_cast<float>(channels[0]) / 255.0f, static_cast<float>(channels[1]) / 255.0f,
                 static_cast<float>(channels[2]) / 255.0f,
                 static_cast<float>(channels[3]) / 255.0f};
}

Color Color::ParseHtml(std::string_view text) {
    auto parsed = TryParseHtml(text);
    if (!parsed) {
        throw std::invalid_argument("not an HTML colour: \"" + std::string(text) +
                                    "\" (use #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a colour name)");
    }
    return *parsed;
}

uint8_t Color::ToByte(float value) {
    // Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. Clamping first keeps values
    // such as 1.2 from wrapping round in the byte.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::string Color::ToHtml() const {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float channel : {r, g, b, a}) {
        uint8_t v = ToByte(channel);
        // High four bits first, then the low four: 128 is written as "80".
        out += HEX[v >> 4];
        out += HEX[v & 0xf];
    }
    return out;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    // Keeps the result between the two colours; a t of 3 gives b.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
