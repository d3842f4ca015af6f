#pragma once

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/affine2d.h"
#include "engine/ui/rect.h"
#include "engine/ui/slice_border.h"

namespace engine {

class SpritePainter;
class UiResources;
struct UiNode;

/// Draws interface shapes on a render backend: rectangles of an element's own units mapped
/// to output pixels (turned and scaled with the element), whole or in nine slices, flat or
/// rounded, and keeps the backend's clip in step with the masks.
class UiPainter {
public:
    /// A painter drawing on `backend` with `resources`, for a canvas of `scaleFactor` output
    /// pixels per canvas unit.
    UiPainter(RenderBackend& backend, UiResources& resources, float scaleFactor);

    /// The backend drawn on.
    RenderBackend& Backend() const { return *backend; }
    /// The shared interface resources.
    UiResources& Resources() const { return *resources; }
    /// Output pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor; }

    /// Limits drawing to the node's mask clip (or lifts the limit), only when it changes.
    void ApplyClip(const UiNode& node);
    /// Lifts any clip left set.
    void Finish();
    /// Lets sprites with materials draw through the render system's sprite painter (which
    /// must draw on the same backend); null draws them plain.
    void SetSpritePainter(SpritePainter* value) { sprites = value; }

    /// Fills `rect` (own units under `toPixels`) with a flat colour.
    void FillRect(const Affine2D& toPixels, const Rect& rect, Color color);
    /// Draws the `source` part (texture pixels; width 0: all) of a texture over `rect`.
    void DrawTexture(const Texture& texture, const Affine2D& toPixels, const Rect& rect,
                     const PixelRect& source, Color color, bool snapToPixels = false);
    /// Draws a whole sprite over `rect` with its material's effects (colour, hue, outline,
    /// shine) when a sprite painter is set.
    void DrawSprite(Sprite& sprite, const Material* material, const Affine2D& toPixels,
                    const Rect& rect, Color color);
    /// Draws a texture in nine slices: `textureBorder` in texture pixels keeps its shape and
    /// becomes `rectBorder` in own units (shrunk when the rectangle is too small).
    /// `centreOpacity` >= 0 says the middle slice is that opacity all over, so it is filled
    /// flat instead of stretched (far cheaper for a software renderer); < 0 stretches it.
    void DrawSliced(const Texture& texture, const Affine2D& toPixels, const Rect& rect,
                    SliceBorder textureBorder, SliceBorder rectBorder, Color color,
                    float centreOpacity = -1.0f);
    /// Fills `rect` as a rounded rectangle with corners of `radius` canvas units; `outline`
    /// > 0 (canvas units) draws only a ring that wide. Radius 0 fills a plain rectangle.
    void DrawRoundedRect(const Affine2D& toPixels, const Rect& rect, float radius, float outline,
                         Color color);

private:
    TextureDraw MakeDraw(const Affine2D& toPixels, const Rect& rect, const PixelRect& source,
                         Color color, bool snapToPixels) const;

    RenderBackend* backend;
    SpritePainter* sprites = nullptr;
    UiResources* resources;
    float scaleFactor;
    bool clipSet = false;
    PixelRect currentClip;
};

}  // namespace engine
