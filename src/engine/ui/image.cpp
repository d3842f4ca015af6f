/*
 * Turns an element's rectangle into painter calls for a picture or a flat shape. Draw settles the
 * colour, then the rectangle, then the route: a filled image goes to DrawFilled, which cuts a
 * straight bar itself or hands a dial to DrawRadial, while the other types end in one painter
 * call. Cut pictures meet in DrawPart, which shows only the matching piece of the texture, so a
 * filling picture is uncovered rather than squeezed.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

constexpr int RADIAL_STRIPS = 16;

// A rectangle of (u, v) in [0, 1]^2 of one quadrant mapped to own units: u runs along
// `start` from the centre, v along `sweep`.
Rect QuadrantPart(Vec2 center, Vec2 start, Vec2 sweep, Vec2 half, float u0, float u1, float v0,
                  float v1) {
    // Each axis vector has one non-zero component, so a horizontal one is scaled by half the width
    // and a vertical one by half the height.
    auto along = [&](Vec2 axis) { return axis.x != 0.0f ? half.x : half.y; };
    Vec2 s = start * along(start);
    Vec2 t = sweep * along(sweep);
    Vec2 a = center + s * u0 + t * v0;
    Vec2 b = center + s * u1 + t * v1;
    // The axes may point left or down, so the two corners come in no fixed order and are sorted
    // here.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

void Image::SetFillAmount(float value) {
    fillAmount = Mathf::Clamp01(value);
}

const Texture* Image::Picture() const {
    if (sprite && sprite->GetTexture()) {
        return sprite->GetTexture().get();
    }
    return texture.get();
}

Vec2 Image::PictureSize() const {
    if (sprite) {
        return {static_cast<float>(sprite->PixelWidth()),
                static_cast<float>(sprite->PixelHeight())};
    }
    if (texture) {
        return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    return {};
}

void Image::SetNativeSize() {
    Vec2 size = PictureSize();
    if (auto* rt = GetRectTransform(); rt && size.x > 0.0f && size.y > 0.0f) {
        rt->SetSizeWithCurrentAnchors(0, size.x);
        rt->SetSizeWithCurrentAnchors(1, size.y);
    }
}

void Image::Draw(UiPainter& painter, const UiNode& node) {
    Color color = DrawColor(node);
    if (material) {
        color = color * material->GetColor();
    }
    if (color.a <= 0.0f) {
        return;
    }
    Rect rect = node.rect;
    Vec2 size = PictureSize();
    // Fits the picture inside the element and centres it. A 200 by 100 picture in a 300 by 100
    // element has aspect 2 against 3, so it is drawn 200 wide with 50 free on either side.
    if (preserveAspect && Picture() && size.x > 0.0f && size.y > 0.0f && rect.height > 0.0f) {
        float aspect = size.x / size.y;
        if (rect.width / rect.height > aspect) {
            float width = rect.height * aspect;
            rect = {rect.Center().x - width * 0.5f, rect.y, width, rect.height};
        } else {
            float height = rect.width / aspect;
            rect = {rect.x, rect.Center().y - height * 0.5f, rect.width, height};
        }
    }
    if (type == Type::Filled) {
        DrawFilled(painter, node, rect, color);
        return;
    }
    const Texture* picture = Picture();
    if (!picture) {
        DrawShape(painter, node, rect, color);
    } else if (type == Type::Sliced) {
        // The border is in sprite pixels, the source edges in texture pixels. A 256 wide texture
        // for a 128 wide sprite gives scale 2, so an edge of 10 covers 20 in the texture.
        float scale = size.x > 0.0f ? static_cast<float>(picture->Width()) / size.x : 1.0f;
        SliceBorder inTexture{sliceBorder.left * scale, sliceBorder.bottom * scale,
                              sliceBorder.right * scale, sliceBorder.top * scale};
        painter.DrawSliced(*picture, node.toPixels, rect, inTexture, sliceBorder, color);
    } else if (sprite && sprite->GetTexture()) {
        // The material itself is passed along here, so the colour is the one without the
        // material's colour multiplied in.
        painter.DrawSprite(*sprite, material.get(), node.toPixels, rect, DrawColor(node));
    } else {
        painter.DrawTexture(*picture, node.toPixels, rect, {}, color);
    }
}

void Image::DrawShape(UiPainter& painter, const UiNode& node, const Rect& rect, Color color) const {
    painter.DrawRoundedRect(node.toPixels, rect, cornerRadius, outlineWidth, color);
}

void Image::DrawPart(UiPainter& painter, const UiNode& node, const Rect& whole, const Rect& part,
                     Color color) const {
    const Texture* picture = Picture();
    if (!picture) {
        painter.FillRect(node.toPixels, part, color);
        return;
    }
    auto tw = static_cast<float>(picture->Width());
    auto th = static_cast<float>(picture->Height());
    // Rectangles count y upwards but the source counts it from the top: the lower half of a 100
    // high whole starts at (100 - 50) / 100, halfway down the texture. The whole must not be
    // empty, which DrawFilled checks before coming here.
    PixelRect source{(part.x - whole.x) / whole.width * tw,
                     (whole.YMax() - part.YMax()) / whole.height * th,
                     part.width / whole.width * tw, part.height / whole.height * th};
    painter.DrawTexture(*picture, node.toPixels, part, source, color);
}

void Image::DrawFilled(UiPainter& painter, const UiNode& node, const Rect& rect,
                       Color color) const {
    if (fillAmount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(painter, node, rect, color);
        return;
    }
    Rect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * fillAmount;
        if (fillOrigin == 1) {
            part.x = rect.XMax() - part.width;
        }
    } else {
        part.height = rect.height * fillAmount;
        if (fillOrigin == 1) {
            part.y = rect.YMax() - part.height;
        }
    }
    if (!Picture()) {
        DrawShape(painter, node, part, color);  // a rounded bar stays rounded as it fills
        return;
    }
    DrawPart(painter, node, rect, part, color);
}

void Image::DrawRadial(UiPainter& painter, const UiNode& node, const Rect& rect,
                       Color color) const {
    static const Vec2 ORIGINS[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
    Vec2 start = ORIGINS[std::clamp(fillOrigin, 0, 3)];
    // Clockwise on screen turns (x, y) into (y, -x) in y-up units.
    Vec2 sweep = fillClockwise ? Vec2{start.y, -start.x} : Vec2{-start.y, start.x};
    Vec2 center = rect.Center();
    Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    float total = fillAmount * 360.0f;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        // A fill of 0.375 is 135 degrees: 90 for the first quadrant, 45 for the second and 0 for
        // the third, which ends the loop.
        float covered = std::clamp(total - 90.0f * static_cast<float>(quadrant), 0.0f, 90.0f);
        if (covered <= 0.0f) {
            break;
        }
        if (covered >= 90.0f) {
            DrawPart(painter, node, rect, QuadrantPart(center, start, sweep, half, 0, 1, 0, 1),
                     color);
        } else {
            // The covered wedge, approximated by strips across its shorter side.
            float slope = std::tan(covered * Mathf::DEG_TO_RAD);
            for (int i = 0; i < RADIAL_STRIPS; ++i) {
                float a = static_cast<float>(i) / RADIAL_STRIPS;
                float b = static_cast<float>(i + 1) / RADIAL_STRIPS;
                float mid = (a + b) * 0.5f;
                // Up to 45 degrees the strips are cut along u and reach from the start axis to the
                // slanted edge; beyond that they are cut along v and reach from the edge to the
                // outer side. At 60 degrees the slope is about 1.73, so the strip around v = 0.5
                // begins near u = 0.29.
                Rect part = covered <= 45.0f
                                ? QuadrantPart(center, start, sweep, half, a, b, 0.0f,
                                               std::min(1.0f, mid * slope))
                                : QuadrantPart(center, start, sweep, half,
                                               std::min(1.0f, mid / slope), 1.0f, a, b);
                if (part.width > 0.0f && part.height > 0.0f) {
                    DrawPart(painter, node, rect, part, color);
                }
            }
        }
        // The next quadrant starts where this one ended. Clockwise from the bottom, the start axis
        // goes down, left, up, right.
        Vec2 next = sweep;
        sweep = -start;
        start = next;
    }
}

}  // namespace engine
