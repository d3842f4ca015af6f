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

}  // namespace

std::vector<uint8_t> ShapePixels::RoundedRect(int radius, int outline) {
    radius = std::max(radius, 0);
    int side = RoundedRectSide(radius);
    auto fside = static_cast<float>(side);
    // The shape fills the texture but for one transparent pixel all round, so that edges
    // stay soft when the texture is stretched.
    float inset = 1.0f;
    float r = static_cast<float>(radius);
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float py = static_cast<float>(y) + 0.5f;
            float alpha = Coverage(px, py, fside, inset, r);
            if (outline > 0) {
                float width = static_cast<float>(outline);
                float inner = Coverage(px, py, fside, inset + width, std::max(r - width, 0.0f));
                alpha = std::max(alpha - inner, 0.0f);
            }
            rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return rgba;
}

}  // namespace engine
