#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour with red, green, blue and alpha in 0..1.
struct Color {
    float r = 1.0f;  ///< red, 0..1
    float g = 1.0f;  ///< green, 0..1
    float b = 1.0f;  ///< blue, 0..1
    float a = 1.0f;  ///< opacity, 0..1

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    constexpr bool operator==(const Color&) const = default;
    /// Component-wise product (a tint applied to a colour).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or an HTML colour name ("red", "grey",
    /// ...). Returns nothing for anything else.
    static std::optional<Color> TryParseHtml(std::string_view text);
    /// Like TryParseHtml, but a text that is not a colour throws std::invalid_argument naming it.
    static Color ParseHtml(std::string_view text);
    /// "#RRGGBBAA" of this colour.
    std::string ToHtml() const;
    /// Interpolates every component, t clamped to 0..1.
    static Color Lerp(const Color& a, const Color& b, float t);
    /// This colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// One 0..255 channel from a 0..1 value.
    static uint8_t ToByte(float value);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace engine
