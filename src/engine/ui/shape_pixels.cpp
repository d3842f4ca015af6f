#include "engine/ui/shape_pixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Coverage (0..1) of the pixel centred at (px, py) by a rounded rectangle spanning
// [inset, side - inset] on both axes with corners of `radius`, from its signed distance.
float Coverage(float px, float py, float side, float inset, float radius) {
    float half = side * 0.5f - inset;
    float qx = std::fabs(px - side * 0.5f) - (half - radius);
    float qy = std::fabs(py - side * 0.5f) - (half - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    float distance = outside + inside - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The opacity byte of the pixel (x, y) of a rounded rectangle of `radius` pixels, `outline`
// > 0 keeping only a ring.
uint8_t Opacity(int x, int y, int radius, int outline) {
    auto side = static_cast<float>(ShapePixels::RoundedRectSide(radius));
    // The shape fills the texture but for one transparent pixel all round, so that edges
    // stay soft when the texture is stretched.
    constexpr float INSET = 1.0f;
    auto r = static_cast<float>(radius);
    float px = static_cast<float>(x) + 0.5f;
    float py = static_cast<float>(y) + 0.5f;
    float alpha = Coverage(px, py, side, INSET, r);
    if (outline > 0) {
        auto width = static_cast<float>(outline);
        float inner = Coverage(px, py, side, INSET + width, std::max(r - width, 0.0f));
        alpha = std::max(alpha - inner, 0.0f);
    }
    return static_cast<uint8_t>(std::lround(alpha * 255.0f));
}

}  // namespace

std::vector<uint8_t> ShapePixels::RoundedRect(int radius, int outline) {
    radius = std::max(radius, 0);
    int side = RoundedRectSide(radius);
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] = Opacity(x, y, radius, outline);
        }
    }
    return rgba;
}

float ShapePixels::RoundedRectCentre(int radius, int outline) {
    radius = std::max(radius, 0);
    // The middle two pixels of the row through the centre (the picture is symmetric).
    int middle = RoundedRectBorder(radius);
    return static_cast<float>(Opacity(middle, middle, radius, outline)) / 255.0f;
}

}  // namespace engine
