/*
 * Keeps a picture's declared size apart from its texture's, so a sharper raster does not change
 * its world size.
 */
#include "engine/render/sprite.h"

#include <algorithm>

namespace engine {

// A scale of zero or less becomes 100 and sides are at least 1, so Size() divides safely.
Sprite::Sprite(std::string spriteName, TexturePtr spriteTexture, float unitPixels, int widthPixels,
               int heightPixels)
    : name(std::move(spriteName)),
      texture(std::move(spriteTexture)),
      pixelsPerUnit(unitPixels > 0.0f ? unitPixels : 100.0f),
      pixelWidth(std::max(widthPixels, 1)),
      pixelHeight(std::max(heightPixels, 1)) {}

Vec2 Sprite::Size() const {
    return {static_cast<float>(pixelWidth) / pixelsPerUnit,
            static_cast<float>(pixelHeight) / pixelsPerUnit};
}

void Sprite::SetSource(std::string path, int height) {
    sourcePath = std::move(path);
    rasterHeight = height;
}

}  // namespace engine
