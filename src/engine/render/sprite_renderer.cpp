/*
 * Works out where a sprite's quad lies in the world, then converts it to screen terms and hands it
 * to the painter. PrepareDraw stores the placement with its pass number, and Draw reuses it in
 * that pass. Bounds come from the same placement.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/render/sprite_painter.h"

namespace engine {

Vec2 SpriteRenderer::Size() const {
    // Both sides must be positive; otherwise the set size is ignored entirely.
    if (size.x > 0.0f && size.y > 0.0f) {
        return size;
    }
    return sprite ? sprite->Size() : Vec2{};
}

SpriteRenderer::Placement SpriteRenderer::Place() const {
    const Transform& transform = GetTransform();
    Vec3 scale = transform.LossyScale();
    Vec2 own = Size();
    Placement p;
    p.rotation = transform.RotationZ();
    p.size = {own.x * std::fabs(scale.x), own.y * std::fabs(scale.y)};
    // A negative scale mirrors, so together with the flip flag it cancels out.
    p.flipX = flipX != (scale.x < 0.0f);
    p.flipY = flipY != (scale.y < 0.0f);
    Vec2 pivot = sprite ? sprite->Pivot() : Vec2{0.5f, 0.5f};
    // From pivot to middle: pivot (0, 0) on a 2 x 1 sprite gives (1, 0.5), or (-1, 0.5) when
    // flipped in x.
    Vec2 offset{(0.5f - pivot.x) * p.size.x * (p.flipX ? -1.0f : 1.0f),
                (0.5f - pivot.y) * p.size.y * (p.flipY ? -1.0f : 1.0f)};
    p.center = transform.Position().XY();
    if (offset.x != 0.0f || offset.y != 0.0f) {
        p.center += Vec2::Rotate(offset, p.rotation);
    }
    return p;
}

Bounds SpriteRenderer::GetBounds() const {
    return BoundsOf(Place());
}

Bounds SpriteRenderer::BoundsOf(const Placement& p) const {
    if (p.rotation != extentsRotation || p.size != extentsSize) {
        float c = std::fabs(std::cos(p.rotation * Mathf::DEG_TO_RAD));
        float s = std::fabs(std::sin(p.rotation * Mathf::DEG_TO_RAD));
        // A 4 x 2 quad turned by 90 degrees has half extents of 1 and 2.
        extents = {(c * p.size.x + s * p.size.y) * 0.5f, (s * p.size.x + c * p.size.y) * 0.5f};
        extentsRotation = p.rotation;
        extentsSize = p.size;
    }
    return {p.center, extents};
}

Bounds SpriteRenderer::PrepareDraw(uint64_t pass) {
    prepared = Place();
    preparedPass = pass;
    return BoundsOf(prepared);
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite) {
        return;
    }
    // Pass 0 never matches, because preparedPass starts at 0 and the placement would be unset.
    const Placement p = context.pass != 0 && context.pass == preparedPass ? prepared : Place();
    TextureDraw draw;
    draw.center = context.view.WorldToScreen(p.center);
    draw.size = p.size * context.view.PixelsPerUnit();
    draw.rotationDegrees = context.view.ScreenRotation(p.rotation);
    draw.tint = color;
    draw.flipX = p.flipX;
    draw.flipY = p.flipY;
    context.painter.Draw(*sprite, SharedMaterial().get(), draw);
}

}  // namespace engine
