/*
 * Computes new pixel images from RGBA8 pictures without touching the source or any texture.
 * Recolouring goes through hue, saturation and value for each visible pixel, while the outline
 * spreads opacity in two passes. The radius and key helpers give callers the outline width and a
 * compact number under which to store a recoloured result.
 */
#include "engine/render/sprite_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float OUTLINE_SHARE = 0.03f;  // outline width as a share of the larger side
constexpr int OUTLINE_MIN = 2;
constexpr int OUTLINE_MAX = 16;

uint8_t Byte(float value) {
    return Color::ToByte(value);
}

}  // namespace

// Converts to HSV, changes the three parts, and converts back. For example (1, 0.5, 0) has hue 30;
// turned by 120 it becomes 150, sector 2 with x = 0.5, which gives (0, 1, 0.5). Greys have no hue
// or saturation, so only brightness affects them.
Color SpriteEffects::RecolourColor(Color c, float hueShiftDegrees, float saturation,
                                   float brightness) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    float hue = 0.0f;
    if (delta > 0.0f) {
        if (max == c.r) {
            hue = 60.0f * std::fmod((c.g - c.b) / delta, 6.0f);
        } else if (max == c.g) {
            hue = 60.0f * ((c.b - c.r) / delta + 2.0f);
        } else {
            hue = 60.0f * ((c.r - c.g) / delta + 4.0f);
        }
    }
    float s = max > 0.0f ? delta / max : 0.0f;
    float v = max;
    hue = std::fmod(hue + hueShiftDegrees, 360.0f);
    // fmod keeps the sign of its input, so a negative hue is moved up into the range the sectors
    // expect.
    if (hue < 0.0f) {
        hue += 360.0f;
    }
    s = std::clamp(s * saturation, 0.0f, 1.0f);
    v = std::clamp(v * brightness, 0.0f, 1.0f);
    float chroma = v * s;
    float x = chroma * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    float m = v - chroma;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Adding 360 to a tiny negative hue can round to exactly 360, which is sector 6; the remainder
    // brings it back to 0.
    switch (static_cast<int>(hue / 60.0f) % 6) {
        case 0:
            r = chroma;
            g = x;
            break;
        case 1:
            r = x;
            g = chroma;
            break;
        case 2:
            g = chroma;
            b = x;
            break;
        case 3:
            g = x;
            b = chroma;
            break;
        case 4:
            r = x;
            b = chroma;
            break;
        default:
            r = chroma;
            b = x;
            break;
    }
    return {r + m, g + m, b + m, c.a};
}

PixelImage SpriteEffects::Recolour(const PixelImage& source, float hueShiftDegrees,
                                   float saturation, float brightness) {
    PixelImage out = source;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        // Fully transparent pixels show no colour, so the conversion is skipped for them.
        if (out.rgba[i + 3] == 0) {
            continue;
        }
        Color c{out.rgba[i] / 255.0f, out.rgba[i + 1] / 255.0f, out.rgba[i + 2] / 255.0f, 1.0f};
        Color changed = RecolourColor(c, hueShiftDegrees, saturation, brightness);
        out.rgba[i] = Byte(changed.r);
        out.rgba[i + 1] = Byte(changed.g);
        out.rgba[i + 2] = Byte(changed.b);
    }
    return out;
}

PixelImage SpriteEffects::Silhouette(const PixelImage& source) {
    PixelImage out = source;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    }
    return out;
}

// Each output pixel takes the highest opacity in a square of side 2 x radius + 1 around it. Doing
// rows and then columns gives the same result as scanning the square, with far fewer reads.
PixelImage SpriteEffects::Outline(const PixelImage& source, int radius) {
    radius = std::max(radius, 0);
    int w = source.width + 2 * radius;
    int h = source.height + 2 * radius;
    // Grow the opacity along rows, then along columns (a square brush).
    std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(source.height), 0);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < w; ++x) {
            // Output column x lies over source column x - radius, so its window runs from x - 2 x
            // radius to x. With radius 2 and a source 10 wide, column 13 of 14 reads only source
            // column 9.
            int from = std::max(0, x - 2 * radius);
            int to = std::min(source.width - 1, x);
            uint8_t best = 0;
            for (int sx = from; sx <= to; ++sx) {
                best = std::max(best,
                                source.rgba[(static_cast<size_t>(y) * source.width + sx) * 4 + 3]);
            }
            rows[static_cast<size_t>(y) * w + x] = best;
        }
    }
    PixelImage out;
    out.width = w;
    out.height = h;
    // Filling with 255 makes every pixel white; the loop below then writes only the opacity.
    out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (int y = 0; y < h; ++y) {
        int from = std::max(0, y - 2 * radius);
        int to = std::min(source.height - 1, y);
        for (int x = 0; x < w; ++x) {
            uint8_t best = 0;
            for (int sy = from; sy <= to; ++sy) {
                best = std::max(best, rows[static_cast<size_t>(sy) * w + x]);
            }
            out.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = best;
        }
    }
    return out;
}

// A 200 x 100 picture gets 6 pixels; one with a larger side of 40 is raised from 1 to 2, and one
// of 1000 is cut from 30 to 16.
int SpriteEffects::OutlineRadius(int width, int height) {
    int side = std::max(width, height);
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(side) * OUTLINE_SHARE)),
                      OUTLINE_MIN, OUTLINE_MAX);
}

// Each value has its own 16 bits, and the clamp stops a factor from spilling into the next. Hue
// -30 is stored as 330 and brightness 1.5 as 150. Parameters that round alike share a key, so hues
// 10.2 and 10.4 count as the same.
uint64_t SpriteEffects::RecolourKey(float hueShiftDegrees, float saturation, float brightness) {
    long hue = std::lround(hueShiftDegrees) % 360;
    if (hue < 0) {
        hue += 360;
    }
    auto hundredths = [](float f) {
        return static_cast<uint64_t>(std::clamp(std::lround(f * 100.0f), 0L, 65535L));
    };
    return static_cast<uint64_t>(hue) | (hundredths(saturation) << 16) |
           (hundredths(brightness) << 32);
}

}  // namespace engine
