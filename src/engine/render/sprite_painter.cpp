/*
 * Draws a sprite in layers: outline, then the picture, then the shine. The extra textures are made
 * on first need from the sprite's decoded pixels, using the cache's backend, and are stored in the
 * sprite, so painters sharing it reuse them. Drawing itself goes to the target, which may be
 * another backend. Without pixels, the outline and shine are left out and the plain texture is
 * drawn.
 */
#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/render/sprite_effects.h"

namespace engine {

void SpritePainter::Draw(Sprite& sprite, const Material* material, const TextureDraw& draw) {
    if (!sprite.GetTexture()) {
        return;
    }
    if (!material) {
        Target().DrawTexture(*sprite.GetTexture(), draw);
        return;
    }
    TextureDraw tinted = draw;
    tinted.tint = draw.tint * material->GetColor();
    // Drawn before the sprite, which then covers the middle of the grown shape and leaves just the
    // rim showing.
    if (material->OutlineAlpha() > 0.0f) {
        DrawOutline(sprite, std::min(material->OutlineAlpha(), 1.0f), tinted);
    }
    Target().DrawTexture(Recoloured(sprite, *material), tinted);
    float shine = material->ShineLocation();
    // At 0 and 1 the band lies wholly outside the picture, so both ends are skipped.
    if (material->Shines() && shine > 0.0f && shine < 1.0f) {
        DrawShine(sprite, shine, tinted);
    }
}

// The result is owned by the sprite, so use it before the next call for that sprite, which may
// empty the store.
const Texture& SpritePainter::Recoloured(Sprite& sprite, const Material& material) {
    const Texture& plain = *sprite.GetTexture();
    if (!material.ChangesColors()) {
        return plain;
    }
    SpriteEffectCache& effects = sprite.Effects();
    uint64_t key = SpriteEffects::RecolourKey(material.HueShift(), material.Saturation(),
                                              material.Brightness());
    auto it = effects.recoloured.find(key);
    if (it != effects.recoloured.end()) {
        return *it->second;
    }
    const PixelImage* pixels = sprites->PixelsOf(sprite);
    if (!pixels) {
        return plain;
    }
    if (effects.recoloured.size() >= MAX_RECOLOURED) {
        // Bounds the memory used when a material's hue is animated: a new key arriving at 64
        // copies drops them all.
        effects.recoloured.clear();
    }
    PixelImage changed = SpriteEffects::Recolour(*pixels, material.HueShift(),
                                                 material.Saturation(), material.Brightness());
    TexturePtr texture =
        sprites->Backend().CreateTexture(changed.width, changed.height, changed.rgba);
    effects.recoloured[key] = texture;
    return *texture;
}

const Texture* SpritePainter::Silhouette(Sprite& sprite) {
    SpriteEffectCache& effects = sprite.Effects();
    if (!effects.silhouette) {
        const PixelImage* pixels = sprites->PixelsOf(sprite);
        if (!pixels) {
            return nullptr;
        }
        PixelImage shape = SpriteEffects::Silhouette(*pixels);
        effects.silhouette =
            sprites->Backend().CreateTexture(shape.width, shape.height, shape.rgba);
    }
    return effects.silhouette.get();
}

// Leaves the padding untouched when it returns null.
const Texture* SpritePainter::Outline(Sprite& sprite, int& padding) {
    SpriteEffectCache& effects = sprite.Effects();
    if (!effects.outline) {
        const PixelImage* pixels = sprites->PixelsOf(sprite);
        if (!pixels) {
            return nullptr;
        }
        int radius = SpriteEffects::OutlineRadius(pixels->width, pixels->height);
        PixelImage grown = SpriteEffects::Outline(*pixels, radius);
        effects.outline = sprites->Backend().CreateTexture(grown.width, grown.height, grown.rgba);
        effects.outlinePadding = radius;
    }
    padding = effects.outlinePadding;
    return effects.outline.get();
}

// Enlarges the quad so the outline's inner part falls exactly on the sprite. A 100 pixel picture
// has padding 3 and an outline 106 wide; drawn at 200, the outline is 212, so 6 shows on each
// side.
void SpritePainter::DrawOutline(Sprite& sprite, float alpha, const TextureDraw& draw) {
    int padding = 0;
    const Texture* outline = Outline(sprite, padding);
    if (!outline) {
        return;
    }
    float innerWidth = static_cast<float>(std::max(outline->Width() - 2 * padding, 1));
    float innerHeight = static_cast<float>(std::max(outline->Height() - 2 * padding, 1));
    TextureDraw around = draw;
    around.size = {draw.size.x * static_cast<float>(outline->Width()) / innerWidth,
                   draw.size.y * static_cast<float>(outline->Height()) / innerHeight};
    // Takes only the alpha of the tint, so the rim stays white but fades along with the sprite.
    around.tint = Color::White().WithAlpha(alpha * draw.tint.a);
    // The caller's source rectangle is measured on the sprite's texture and would not fit the
    // padded one.
    around.source = {};
    around.additive = false;
    Target().DrawTexture(*outline, around);
}

void SpritePainter::DrawShine(Sprite& sprite, float location, const TextureDraw& draw) {
    const Texture* shape = Silhouette(sprite);
    if (!shape) {
        return;
    }
    float textureWidth = static_cast<float>(shape->Width());
    float band = textureWidth * SHINE_WIDTH;
    // 0 puts the band just off the left edge, 1 just off the right edge.
    float middle = -band * 0.5f + location * (textureWidth + band);
    // Cuts the band to the picture. In a texture 200 wide the band is 50; at location 0.1 its
    // middle is 0, so only columns 0 to 25 are drawn.
    float left = std::max(0.0f, middle - band * 0.5f);
    float right = std::min(textureWidth, middle + band * 0.5f);
    if (right <= left) {
        return;
    }
    float scale = draw.size.x / textureWidth;
    // Distance from the sprite's middle to the strip's, in output units. For those 25 columns
    // drawn at size 400, the scale is 2 and the offset -175, or 175 when mirrored.
    float offset =
        ((left + right) * 0.5f - textureWidth * 0.5f) * scale * (draw.flipX ? -1.0f : 1.0f);
    float angle = draw.rotationDegrees * Mathf::DEG_TO_RAD;
    TextureDraw strip = draw;
    // The offset follows the sprite's turned x axis, so the strip stays on a rotated sprite.
    strip.center = draw.center + Vec2{offset * std::cos(angle), offset * std::sin(angle)};
    strip.size = {(right - left) * scale, draw.size.y};
    strip.source = {left, 0.0f, right - left, static_cast<float>(shape->Height())};
    strip.tint = Color::White().WithAlpha(SHINE_ALPHA * draw.tint.a);
    strip.additive = true;
    Target().DrawTexture(*shape, strip);
}

}  // namespace engine
