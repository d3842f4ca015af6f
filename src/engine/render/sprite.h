#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/vec2.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

namespace engine {

/// The textures and pixels a sprite's material effects were made from, built on first use
/// and kept with the sprite.
struct SpriteEffectCache {
    std::unique_ptr<PixelImage> pixels;         ///< the decoded picture, if it could be had
    bool pixelsTried = false;                   ///< decoding was attempted
    std::map<uint64_t, TexturePtr> recoloured;  ///< by packed hue/saturation/brightness
    TexturePtr silhouette;                      ///< white shape with the sprite's opacity
    TexturePtr outline;                         ///< white dilated shape, `outlinePadding` wider
    int outlinePadding = 0;                     ///< pixels the outline texture adds per side
};

/// A picture to draw in the world: a texture and its size in world units (its declared pixel
/// size divided by the pixels per unit), placed about a pivot.
class Sprite {
public:
    /// A sprite called `name` (its file, or a made-up name) showing `texture`, declared
    /// `pixelWidth` x `pixelHeight` pixels at `pixelsPerUnit` pixels per world unit.
    Sprite(std::string name, TexturePtr texture, float pixelsPerUnit, int pixelWidth,
           int pixelHeight);

    /// The file it came from, or its given name.
    const std::string& Name() const { return name; }
    /// Declared pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    /// Declared width in pixels.
    int PixelWidth() const { return pixelWidth; }
    /// Declared height in pixels.
    int PixelHeight() const { return pixelHeight; }
    /// Size in world units.
    Vec2 Size() const;
    /// The point the sprite is placed by, (0, 0) bottom left to (1, 1) top right; the middle
    /// unless set.
    Vec2 Pivot() const { return pivot; }
    /// Sets the pivot (fractions of the size from the bottom left).
    void SetPivot(Vec2 value) { pivot = value; }
    /// The texture drawn (its pixel size may be larger than the declared size: SVGs are
    /// rasterised sharp).
    const TexturePtr& GetTexture() const { return texture; }

    // Driven by the sprite cache and painter.
    /// Where the picture is read from for effects, and the raster height used (0: natural).
    void SetSource(std::string path, int rasterHeight);
    /// The file to read for effects ("" when the sprite was made from pixels).
    const std::string& SourcePath() const { return sourcePath; }
    /// The raster height for effects, pixels (0: natural size).
    int RasterHeight() const { return rasterHeight; }
    /// The effect textures made so far.
    SpriteEffectCache& Effects() { return effects; }

private:
    std::string name;
    TexturePtr texture;
    float pixelsPerUnit;
    int pixelWidth;
    int pixelHeight;
    Vec2 pivot{0.5f, 0.5f};
    std::string sourcePath;
    int rasterHeight = 0;
    SpriteEffectCache effects;
};

/// Sprites are shared by every renderer that shows them.
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
