#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/tween/i_fadeable.h"

namespace engine {

/// Draws a sprite at its object's position, rotation and scale, tinted and optionally
/// mirrored. Fade tweens animate the alpha of its tint.
class SpriteRenderer : public Renderer, public IFadeable {
public:
    /// The sprite shown, or null (nothing is drawn).
    const SpritePtr& GetSprite() const { return sprite; }
    /// Shows another sprite.
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    /// The tint colour multiplied in (white unless set).
    Color GetColor() const { return color; }
    /// Sets the tint colour.
    void SetColor(Color value) { color = value; }
    /// The tint's alpha, 0..1.
    float Opacity() const override { return color.a; }
    /// Sets the tint's alpha, 0..1.
    void SetOpacity(float opacity) override { color.a = opacity; }
    /// True when mirrored left-right.
    bool FlipX() const { return flipX; }
    /// Mirrors left-right.
    void SetFlipX(bool value) { flipX = value; }
    /// True when mirrored top-bottom.
    bool FlipY() const { return flipY; }
    /// Mirrors top-bottom.
    void SetFlipY(bool value) { flipY = value; }
    /// Size before the object's scale, world units: the size set, else the sprite's own.
    Vec2 Size() const;
    /// Stretches the sprite to `worldUnits` before scaling; (0, 0) goes back to its own size.
    void SetSize(Vec2 worldUnits) { size = worldUnits; }

    /// The box the drawn sprite covers, world units (a point at the object without a sprite).
    Bounds GetBounds() const override;
    /// Draws the sprite with its material.
    void Draw(DrawContext& context) override;
    /// Places the sprite once for the pass; its Draw in the pass draws it there.
    Bounds PrepareDraw(uint64_t pass) override;

private:
    struct Placement {
        Vec2 center;            // middle of the drawn quad, world units
        Vec2 size;              // drawn width and height, world units
        float rotation = 0.0f;  // degrees counter-clockwise
        bool flipX = false;
        bool flipY = false;
    };
    Placement Place() const;
    Bounds BoundsOf(const Placement& p) const;

    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vec2 size;
    Placement prepared;
    uint64_t preparedPass = 0;
    // The half extents last worked out, kept while the turn and size stay the same.
    mutable float extentsRotation = 0.0f;
    mutable Vec2 extentsSize;
    mutable Vec2 extents;
};

}  // namespace engine
