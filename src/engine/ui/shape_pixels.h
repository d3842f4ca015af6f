#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Pictures the interface draws its panels and buttons from, made in memory: white shapes
/// whose opacity is their anti-aliased coverage (tinted when drawn).
class ShapePixels {
public:
    /// Side of the square texture a rounded rectangle of `radius` pixels is cut from.
    static int RoundedRectSide(int radius) { return 2 * radius + 4; }
    /// Border in pixels of that texture that must not stretch (the corners).
    static int RoundedRectBorder(int radius) { return radius + 1; }
    /// RGBA8 pixels of a RoundedRectSide(radius)-square rounded rectangle with corners of
    /// `radius` pixels; `outline` > 0 keeps only a ring that many pixels wide.
    static std::vector<uint8_t> RoundedRect(int radius, int outline);
    /// Opacity (0..1) of that picture's middle, between its borders, where every pixel is
    /// the same: 1 for a filled shape, 0 inside a ring.
    static float RoundedRectCentre(int radius, int outline);
};

}  // namespace engine
