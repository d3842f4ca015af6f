#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/text/lru_cache.h"
#include "engine/text/text_rasterizer.h"
#include "engine/text/text_request.h"

namespace engine {

class RenderBackend;
class World;

/// What every canvas of a world shares: the text rasteriser and the textures made for the
/// interface (rasterised labels, rounded shapes), cached so unchanged labels and panels cost
/// no new pixels. It lives with the scene kept across loads; textures are let go when the
/// last canvas or loading screen stops drawing, while the render backend still exists.
class UiResources : public SceneExtension {
public:
    /// Bytes of label textures kept before the least recently used are let go.
    static constexpr size_t TEXT_TEXTURE_BYTES = 64u * 1024u * 1024u;
    /// Largest corner radius of generated shapes, pixels.
    static constexpr int MAX_RADIUS = 256;

    /// The resources of the world that runs `scene` (use Of instead).
    explicit UiResources(Scene& scene);
    ~UiResources() override;

    /// The resources of `world` (created on first use).
    static UiResources& Of(World& world);

    /// The text rasteriser: the SDL_ttf one over the system's DejaVu fonts unless another was
    /// set. Throws FontNotFoundError (naming the package to install) when the fonts are missing.
    TextRasterizer& Rasterizer();
    /// Replaces the text rasteriser (tests, other fonts).
    void SetRasterizer(std::unique_ptr<TextRasterizer> rasterizer);

    /// The texture of a rasterised label, or null for text that draws nothing.
    TexturePtr TextTexture(RenderBackend& backend, const TextRequest& request);
    /// A white rounded rectangle with corners of `radius` pixels (a ring `outline` pixels wide
    /// when > 0), made once per size; see ShapePixels for its layout.
    TexturePtr RoundedRectTexture(RenderBackend& backend, int radius, int outline);

    /// Something starts drawing with these resources.
    void AddUser();
    /// Something stops drawing; with nobody left the textures are let go.
    void RemoveUser();
    /// Lets every cached texture go.
    void ReleaseTextures();

private:
    void Adopt(RenderBackend& backend);

    std::unique_ptr<TextRasterizer> rasterizer;
    RenderBackend* owner = nullptr;
    LruCache<TexturePtr> textTextures{TEXT_TEXTURE_BYTES};
    LruCache<TexturePtr> shapes{64u * 1024u * 1024u};
    int users = 0;
};

}  // namespace engine
