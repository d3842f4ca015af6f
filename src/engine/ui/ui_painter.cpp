/*
 * Turns rectangles in an element's own units into fill and texture calls on the render backend.
 * Each shape goes through Place, which splits the affine map into centre, size, turn and
 * mirroring. Rounded rectangles become nine-slice draws of a cached texture, and the slices in
 * turn become texture draws and flat fills. ApplyClip remembers the clip last sent to the backend,
 * so Finish has to run after the last element to lift it.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/render/sprite_painter.h"
#include "engine/ui/shape_pixels.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_resources.h"

namespace engine {

namespace {

// Where `rect` of own units lands on the output: centre, size, clockwise turn and mirroring.
struct Placement {
    Vec2 center;
    Vec2 size;
    float rotation = 0.0f;
    bool mirrored = false;
};

// Size comes from the lengths of the two mapped axes, and the turn from the x axis alone.
// Mirroring therefore appears as a flip along y, which MakeDraw passes on as flipY. A skewed map
// can't be expressed this way, since the angle between the axes is dropped.
Placement Place(const Affine2D& toPixels, const Rect& rect) {
    Placement p;
    p.center = toPixels.Apply(rect.Center());
    Vec2 xAxis{toPixels.a, toPixels.b};
    Vec2 yAxis{toPixels.c, toPixels.d};
    p.size = {rect.width * xAxis.Magnitude(), rect.height * yAxis.Magnitude()};
    // Most of an interface is unturned: its turn is then a signed zero, as atan2 gives it.
    p.rotation = xAxis.y == 0.0f && xAxis.x > 0.0f
                     ? std::copysign(0.0f, xAxis.y)
                     : std::atan2(xAxis.y, xAxis.x) * Mathf::RAD_TO_DEG;
    // Canvas units point up and pixels down, so an unmirrored map has a negative determinant.
    p.mirrored = toPixels.Determinant() > 0.0f;
    return p;
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

UiPainter::UiPainter(RenderBackend& target, UiResources& shared, float scale)
    : backend(&target), resources(&shared), scaleFactor(scale) {}

// The backend keeps its clip between draws, so siblings under one mask cause a single SetClip
// call. The cached copy holds only while nothing else changes the clip on this backend.
void UiPainter::ApplyClip(const UiNode& node) {
    if (!node.clipped) {
        if (clipSet) {
            backend->SetClip({});
            clipSet = false;
        }
        return;
    }
    if (!clipSet || !SameRect(currentClip, node.clip)) {
        backend->SetClip(node.clip);
        currentClip = node.clip;
        clipSet = true;
    }
}

void UiPainter::Finish() {
    if (clipSet) {
        backend->SetClip({});
        clipSet = false;
    }
}

void UiPainter::FillRect(const Affine2D& toPixels, const Rect& rect, Color color) {
    if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    // The backend gets the unturned rectangle around the mapped centre, with the turn as a
    // separate argument.
    Placement p = Place(toPixels, rect);
    PixelRect pixels{p.center.x - p.size.x * 0.5f, p.center.y - p.size.y * 0.5f, p.size.x,
                     p.size.y};
    backend->FillRect(pixels, color, p.rotation);
}

TextureDraw UiPainter::MakeDraw(const Affine2D& toPixels, const Rect& rect, const PixelRect& source,
                                Color color, bool snapToPixels) const {
    Placement p = Place(toPixels, rect);
    // Snapping is skipped for turned or mirrored text. Example: centre 10.3 and width 5.4 give
    // width 5, left edge 7.6 rounded to 8, and a new centre of 10.5.
    if (snapToPixels && std::fabs(p.rotation) < 0.01f && !p.mirrored) {
        // Crisp text: whole-pixel size and upper-left corner.
        Vec2 size{std::round(p.size.x), std::round(p.size.y)};
        Vec2 corner{std::round(p.center.x - p.size.x * 0.5f),
                    std::round(p.center.y - p.size.y * 0.5f)};
        p.size = size;
        p.center = corner + size * 0.5f;
    }
    TextureDraw draw;
    draw.center = p.center;
    draw.size = p.size;
    draw.rotationDegrees = p.rotation;
    draw.tint = color;
    draw.flipY = p.mirrored;
    draw.source = source;
    return draw;
}

void UiPainter::DrawTexture(const Texture& texture, const Affine2D& toPixels, const Rect& rect,
                            const PixelRect& source, Color color, bool snapToPixels) {
    if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    backend->DrawTexture(texture, MakeDraw(toPixels, rect, source, color, snapToPixels));
}

void UiPainter::DrawSprite(Sprite& sprite, const Material* material, const Affine2D& toPixels,
                           const Rect& rect, Color color) {
    if (!sprite.GetTexture() || color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    // The empty source selects the whole texture. The material takes effect only when a sprite
    // painter is set as well; otherwise the texture is drawn plain.
    TextureDraw draw = MakeDraw(toPixels, rect, {}, color, false);
    if (sprites && material) {
        sprites->Draw(sprite, material, draw);
    } else {
        backend->DrawTexture(*sprite.GetTexture(), draw);
    }
}

void UiPainter::DrawSliced(const Texture& texture, const Affine2D& toPixels, const Rect& rect,
                           SliceBorder tb, SliceBorder rb, Color color, float centreOpacity) {
    // Shrink the border when the rectangle is smaller than its two borders.
    float across = rb.left + rb.right;
    // Both sides shrink by the same factor: borders 10 and 30 on a width of 20 give k = 0.5, so 5
    // and 15, and the middle column vanishes. The texture border stays as it was, so corners are
    // squeezed, not cropped.
    if (across > rect.width && across > 0.0f) {
        float k = rect.width / across;
        rb.left *= k;
        rb.right *= k;
    }
    float down = rb.bottom + rb.top;
    if (down > rect.height && down > 0.0f) {
        float k = rect.height / down;
        rb.bottom *= k;
        rb.top *= k;
    }
    auto tw = static_cast<float>(texture.Width());
    auto th = static_cast<float>(texture.Height());
    // Columns left to right, rows bottom to top (own units) and their texture bands (pixel
    // rows run top to bottom).
    float xs[4] = {rect.x, rect.x + rb.left, rect.XMax() - rb.right, rect.XMax()};
    float ys[4] = {rect.y, rect.y + rb.bottom, rect.YMax() - rb.top, rect.YMax()};
    // Each edge is mapped to pixels, rounded and mapped back. With a = 2 and tx = 0.5, x = 3.2
    // lands on 6.9, rounds to 7 and returns as 3.25. A turned map is left alone, because there a
    // pixel coordinate depends on both x and y. The non-zero checks guard the divisions.
    if (std::fabs(toPixels.b) < 1e-6f && std::fabs(toPixels.c) < 1e-6f && toPixels.a != 0.0f &&
        toPixels.d != 0.0f) {
        // Unturned: put the seams between slices on whole pixels so no gap opens between them.
        for (float& x : xs) {
            x = (std::round(toPixels.a * x + toPixels.tx) - toPixels.tx) / toPixels.a;
        }
        for (float& y : ys) {
            y = (std::round(toPixels.d * y + toPixels.ty) - toPixels.ty) / toPixels.d;
        }
    }
    float us[4] = {0.0f, tb.left, tw - tb.right, tw};
    // Runs downwards to match rows that go bottom to top. With height 64, bottom 10 and top 12 the
    // values are 64, 54, 12, 0, so the bottom row reads from y = 54 for 10 pixels.
    float vs[4] = {th, th - tb.bottom, tb.top, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            PixelRect source{us[column], vs[row + 1], us[column + 1] - us[column],
                             vs[row] - vs[row + 1]};
            // Borders that use up the rectangle, or rounding, can leave a slice empty. An empty
            // source must not get through either, since width 0 means the whole texture to
            // DrawTexture.
            if (piece.width <= 0.0f || piece.height <= 0.0f || source.width <= 0.0f ||
                source.height <= 0.0f) {
                continue;
            }
            // An opacity of 0 makes FillRect return at once, so a hollow centre costs no drawing.
            if (row == 1 && column == 1 && centreOpacity >= 0.0f) {
                FillRect(toPixels, piece, color.WithAlpha(color.a * centreOpacity));
                continue;
            }
            DrawTexture(texture, toPixels, piece, source, color);
        }
    }
}

void UiPainter::DrawRoundedRect(const Affine2D& toPixels, const Rect& rect, float radius,
                                float outline, Color color) {
    if (radius <= 0.0f) {
        if (outline <= 0.0f) {
            FillRect(toPixels, rect, color);
            return;
        }
        // A ring with square corners takes its outline width as the radius, so it still goes
        // through the texture path.
        radius = outline;
    }
    // The texture is made at output resolution: radius 28 at scale 1.5 asks for 42 pixels. Very
    // small radii become 1 pixel, and large ones stop at MAX_RADIUS, so 200 at scale 2 gives 256
    // instead of 400.
    int radiusPixels = std::max(1, static_cast<int>(std::lround(radius * scaleFactor)));
    radiusPixels = std::min(radiusPixels, UiResources::MAX_RADIUS);
    int outlinePixels =
        outline > 0.0f ? std::max(1, static_cast<int>(std::lround(outline * scaleFactor))) : 0;
    TexturePtr texture = resources->RoundedRectTexture(*backend, radiusPixels, outlinePixels);
    if (!texture) {
        FillRect(toPixels, rect, color);
        return;
    }
    // The same border is given in texture pixels and, divided by the scale, in canvas units.
    // Corners then map one texture pixel to one output pixel unless the element itself is scaled
    // or the border has to shrink.
    auto border = static_cast<float>(ShapePixels::RoundedRectBorder(radiusPixels));
    DrawSliced(*texture, toPixels, rect, SliceBorder::All(border),
               SliceBorder::All(border / scaleFactor), color,
               ShapePixels::RoundedRectCentre(radiusPixels, outlinePixels));
}

}  // namespace engine
