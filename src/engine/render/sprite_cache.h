#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "engine/render/image_decoder.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"

namespace engine {

/// Loads each sprite file once for one backend and keeps it. Relative paths are read from
/// the content root. SVGs are rasterised at `RasterPixelsPerUnit()` pixels per world unit (at
/// least their declared size) so they stay sharp on the output.
class SpriteCache {
public:
    /// A cache drawing on `backend`; `decoder` (may be null) supplies pixels for effects.
    SpriteCache(RenderBackend& backend, ImageDecoder* decoder);

    /// Folder that relative sprite paths are read from ("" = the working folder).
    const std::filesystem::path& ContentRoot() const { return contentRoot; }
    /// Sets the folder relative paths are read from.
    void SetContentRoot(std::filesystem::path folder) { contentRoot = std::move(folder); }
    /// Raster pixels per world unit for SVGs loaded from now on.
    float RasterPixelsPerUnit() const { return rasterPixelsPerUnit; }
    /// Sets the raster pixels per world unit (values below 1 count as 1).
    void SetRasterPixelsPerUnit(float pixels);

    /// The sprite of a PNG or SVG file at `pixelsPerUnit`, loaded on first use. Throws
    /// std::runtime_error naming the file when it cannot be read.
    SpritePtr Load(const std::string& path, float pixelsPerUnit = 100.0f);
    /// A sprite made from RGBA8 pixels (kept for effects), cached under `name`.
    SpritePtr FromPixels(const std::string& name, const PixelImage& pixels,
                         float pixelsPerUnit = 100.0f);
    /// The cached sprite called `name` at `pixelsPerUnit`, or null.
    SpritePtr Find(const std::string& name, float pixelsPerUnit = 100.0f) const;
    /// Number of sprites held.
    size_t Count() const { return sprites.size(); }
    /// Drops every sprite (renderers keep those they show).
    void Clear() { sprites.clear(); }

    /// The backend the sprites belong to.
    RenderBackend& Backend() const { return *backend; }
    /// The sprite's decoded pixels, decoding them on first use; null when they cannot be had.
    const PixelImage* PixelsOf(Sprite& sprite);

private:
    std::filesystem::path Resolve(const std::string& path) const;

    RenderBackend* backend;
    ImageDecoder* decoder;
    std::filesystem::path contentRoot;
    float rasterPixelsPerUnit = 128.0f;
    std::map<std::pair<std::string, float>, SpritePtr> sprites;
};

}  // namespace engine
