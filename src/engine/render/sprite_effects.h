#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/render/render_backend.h"

namespace engine {

/// The pixel work behind material effects, done once per sprite and parameter set: recolouring
/// in HSV, the sprite's silhouette, and the silhouette grown into an outline.
class SpriteEffects {
public:
    /// `source` with its hue turned by `hueShiftDegrees`, saturation times `saturation` and
    /// brightness times `brightness` (results clamped); opacity is kept.
    static PixelImage Recolour(const PixelImage& source, float hueShiftDegrees, float saturation,
                               float brightness);
    /// One colour in HSV terms as Recolour changes it.
    static Color RecolourColor(Color color, float hueShiftDegrees, float saturation,
                               float brightness);
    /// White pixels with the opacity of `source`.
    static PixelImage Silhouette(const PixelImage& source);
    /// The silhouette grown by `radius` pixels on every side; the result is 2 x `radius`
    /// pixels wider and higher than `source`.
    static PixelImage Outline(const PixelImage& source, int radius);
    /// The outline width, pixels, used for a picture of that size.
    static int OutlineRadius(int width, int height);
    /// The cache key of a parameter set: hue in whole degrees, factors in hundredths.
    static uint64_t RecolourKey(float hueShiftDegrees, float saturation, float brightness);
};

}  // namespace engine
