/*
 * Turns files or raw pixels into shared sprites, keyed by name together with pixels per unit, so
 * one picture at two scales gives two entries. Loading works out the raster height first, since
 * the backend needs it to make the texture, and stores it with the sprite. Effects later decode
 * the same file at that same height through PixelsOf.
 */
#include "engine/render/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/render/image_header.h"

namespace engine {

namespace {
constexpr int MAX_RASTER_HEIGHT = 4096;
}

SpriteCache::SpriteCache(RenderBackend& target, ImageDecoder* pixelDecoder)
    : backend(&target), decoder(pixelDecoder) {}

void SpriteCache::SetRasterPixelsPerUnit(float pixels) {
    rasterPixelsPerUnit = std::max(pixels, 1.0f);
}

std::filesystem::path SpriteCache::Resolve(const std::string& path) const {
    std::filesystem::path p(path);
    return p.is_relative() && !contentRoot.empty() ? contentRoot / p : p;
}

SpritePtr SpriteCache::Find(const std::string& name, float pixelsPerUnit) const {
    auto it = sprites.find({name, pixelsPerUnit});
    return it == sprites.end() ? nullptr : it->second;
}

// The key is the path as given, before the content root is applied, so sprites already cached
// survive a change of root. A failed load throws before anything is stored, and the next call
// tries again.
SpritePtr SpriteCache::Load(const std::string& path, float pixelsPerUnit) {
    if (SpritePtr found = Find(path, pixelsPerUnit)) {
        return found;
    }
    std::string file = Resolve(path).string();
    int width = 0;
    int height = 0;
    bool sized = ImageHeader::ReadSize(file, width, height);
    int rasterHeight = 0;
    if (sized && ImageHeader::IsSvg(file)) {
        float worldHeight = static_cast<float>(height) / std::max(pixelsPerUnit, 1e-3f);
        rasterHeight = static_cast<int>(std::ceil(worldHeight * rasterPixelsPerUnit));
        // With 128 raster pixels per unit, a 64 pixel high SVG at 100 per unit is 0.64 units and
        // gives 82 rows; at 200 per unit it gives 41, raised to the declared 64.
        rasterHeight = std::clamp(std::max(rasterHeight, height), 1, MAX_RASTER_HEIGHT);
    }
    TexturePtr texture = backend->LoadTexture(file, rasterHeight);
    if (!texture) {
        throw std::runtime_error("cannot load the sprite " + file);
    }
    if (!sized) {
        width = texture->Width();
        height = texture->Height();
    }
    auto sprite = std::make_shared<Sprite>(path, texture, pixelsPerUnit, width, height);
    sprite->SetSource(file, rasterHeight);
    sprites[{path, pixelsPerUnit}] = sprite;
    return sprite;
}

SpritePtr SpriteCache::FromPixels(const std::string& name, const PixelImage& pixels,
                                  float pixelsPerUnit) {
    TexturePtr texture = backend->CreateTexture(pixels.width, pixels.height, pixels.rgba);
    auto sprite =
        std::make_shared<Sprite>(name, texture, pixelsPerUnit, pixels.width, pixels.height);
    sprite->Effects().pixels = std::make_unique<PixelImage>(pixels);
    sprite->Effects().pixelsTried = true;
    // Replaces an entry with the same name and scale; holders of the old sprite keep it.
    sprites[{name, pixelsPerUnit}] = sprite;
    return sprite;
}

const PixelImage* SpriteCache::PixelsOf(Sprite& sprite) {
    SpriteEffectCache& effects = sprite.Effects();
    if (!effects.pixelsTried) {
        // Set before decoding, so a failure is warned about once and not retried on each draw.
        effects.pixelsTried = true;
        if (decoder && !sprite.SourcePath().empty()) {
            auto image = std::make_unique<PixelImage>();
            std::string error;
            if (decoder->Decode(sprite.SourcePath(), sprite.RasterHeight(), *image, error)) {
                effects.pixels = std::move(image);
            } else {
                Debug::LogWarning("sprite effects are off for " + sprite.Name() + ": " + error);
            }
        }
    }
    return effects.pixels.get();
}

}  // namespace engine
