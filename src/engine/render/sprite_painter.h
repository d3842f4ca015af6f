#pragma once

#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"

namespace engine {

/// Draws sprites with their material applied: the colour multiplied in, hue, saturation and
/// brightness through a recoloured copy of the texture (made once per parameter set), an
/// outline from the sprite's grown silhouette (made once per sprite) and a light band at the
/// shine location. World renderers and interface images draw through it.
class SpritePainter {
public:
    /// Most recoloured copies kept per sprite; past it the copies are made afresh.
    static constexpr size_t MAX_RECOLOURED = 64;
    /// Width of the shine band as a share of the sprite's width.
    static constexpr float SHINE_WIDTH = 0.25f;
    /// Opacity of the shine band.
    static constexpr float SHINE_ALPHA = 0.6f;

    /// A painter for the sprites of `cache`.
    explicit SpritePainter(SpriteCache& cache) : sprites(&cache) {}

    /// Draws `sprite` placed as `draw` says, with `material` (may be null) applied.
    void Draw(Sprite& sprite, const Material* material, const TextureDraw& draw);
    /// The texture showing the sprite in the material's colours (the plain texture when the
    /// material changes nothing or the pixels cannot be had).
    const Texture& Recoloured(Sprite& sprite, const Material& material);
    /// The outline texture and its padding per side in pixels; null without pixels.
    const Texture* Outline(Sprite& sprite, int& padding);
    /// The silhouette texture; null without pixels.
    const Texture* Silhouette(Sprite& sprite);
    /// The cache the painter draws from.
    SpriteCache& Cache() const { return *sprites; }
    /// Where the painter draws (the cache's output unless set).
    RenderBackend& Target() const { return target ? *target : sprites->Backend(); }
    /// Draws on `output` from now on (not owned); null: on the cache's output.
    void SetTarget(RenderBackend* output) { target = output; }

private:
    void DrawOutline(Sprite& sprite, float alpha, const TextureDraw& draw);
    void DrawShine(Sprite& sprite, float location, const TextureDraw& draw);

    SpriteCache* sprites;
    RenderBackend* target = nullptr;
};

}  // namespace engine
