/*
 * Chooses the size a string is drawn at, measures it and paints its texture inside the element.
 * Layout queries and drawing both describe the text through MakeRequest, so they measure and draw
 * by the same rules. The rasterizer works in whole pixels and callers in canvas units, so sizes
 * are multiplied by the canvas scale on the way in and divided by it on the way out. FitSize
 * remembers its last answer, which drawing, caret placement and size queries share.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_resources.h"

namespace engine {

void Text::SetBestFitSizes(float minUnits, float maxUnits) {
    // Sizes stay at or above 1 and the pair stays ordered: 30 and 10 give 10 for both limits.
    bestFitMin = std::max(1.0f, std::min(minUnits, maxUnits));
    bestFitMax = std::max(bestFitMin, maxUnits);
}

void Text::SetShrinkToFit(float smallestShare) {
    bestFit = true;
    // While this is set, FitSize ignores bestFitMin and bestFitMax and derives its limits from
    // fontSize.
    shrinkOnly = true;
    shrinkShare = std::clamp(smallestShare, 0.1f, 1.0f);
}

TextRasterizer& Text::Rasterizer() const {
    return UiResources::Of(GetGameObject().GetScene().GetWorld()).Rasterizer();
}

float Text::CanvasScale() const {
    auto* rt = GetRectTransform();
    // Without a rect transform the canvas is looked for among the parents; with no canvas at all,
    // one unit counts as one pixel.
    Canvas* canvas = rt ? rt->RootCanvas() : GetGameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

TextRequest Text::MakeRequest(float size, float scale, float wrapUnits) const {
    TextRequest request;
    request.text = text;
    // A size of 40 at scale 1.5 asks for 60 pixels; the floor of 1 keeps tiny scales from asking
    // for none.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    request.bold = Bold();
    // Zero means no wrapping, so a wrapped text in an element of no width asks for 1 pixel
    // instead. Rounding down keeps the wrap limit from exceeding the element.
    request.wrapWidth = wrapping ? std::max(1, static_cast<int>(std::floor(wrapUnits * scale))) : 0;
    request.alignment = alignment;
    return request;
}

float Text::FitSize(TextRasterizer& rasterizer, const Rect& rect, float scale) {
    if (!bestFit) {
        return fontSize;
    }
    // When only shrinking, a font size of 40 with a share of 0.5 searches 20..40.
    const float largest = shrinkOnly ? fontSize : bestFitMax;
    const float smallest = shrinkOnly ? std::max(1.0f, fontSize * shrinkShare) : bestFitMin;
    // Compared field by field so that a text drawn every frame builds no strings.
    if (fitInputs.text == text && fitInputs.width == rect.width &&
        fitInputs.height == rect.height && fitInputs.scale == scale &&
        fitInputs.smallest == smallest && fitInputs.largest == largest &&
        fitInputs.bold == Bold() && fitInputs.wrapping == wrapping) {
        return fitSize;
    }
    // The largest whole size between the limits whose block fits the element. Wrapped lines
    // can still run wider than the element (a word longer than the width), so both count.
    int high = static_cast<int>(std::floor(largest));
    // Limits of 10.2 and 10.8 round to 11 and 10; capping low at high leaves one size, 10, to try.
    int low = std::min(static_cast<int>(std::ceil(smallest)), high);
    // If no size fits, the smallest is used and the text overflows.
    int best = low;
    // Binary search, relying on larger sizes taking more room: 20..40 tries 30 first, then 35 if
    // it fits or 24 if it does not.
    while (low <= high) {
        int middle = (low + high) / 2;
        Vec2 block = rasterizer.Measure(MakeRequest(static_cast<float>(middle), scale, rect.width));
        // Half a pixel of slack keeps float error in the scaled sizes from rejecting a block that
        // fits exactly.
        bool fits = block.y <= rect.height * scale + 0.5f && block.x <= rect.width * scale + 0.5f;
        if (fits) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    fitInputs = {text, rect.width, rect.height, scale, smallest, largest, Bold(), wrapping};
    fitSize = static_cast<float>(best);
    return fitSize;
}

float Text::ResolvedFontSize() {
    auto* rt = GetRectTransform();
    if (!rt) {
        return fontSize;
    }
    return FitSize(Rasterizer(), rt->GetRect(), CanvasScale());
}

float Text::PreferredWidth() {
    float scale = CanvasScale();
    TextRequest request = MakeRequest(fontSize, scale, 0.0f);
    // Needed because MakeRequest turns a width of 0 into wrapping at 1 pixel when wrapping is on.
    // The plain font size is used here, not the fitted one.
    request.wrapWidth = 0;
    return Rasterizer().Measure(request).x / scale;
}

float Text::PreferredHeight() {
    float scale = CanvasScale();
    auto* rt = GetRectTransform();
    float width = rt ? rt->GetRect().width : 0.0f;
    TextRequest request = MakeRequest(ResolvedFontSize(), scale, width);
    // An empty text still reports one line, so an element sized from it does not collapse.
    if (text.empty()) {
        return static_cast<float>(Rasterizer().LineHeight(request.pixelSize, request.bold)) / scale;
    }
    return Rasterizer().Measure(request).y / scale;
}

// Y grows upwards, so the starting position is the top left and the other alignments move it. A 40
// wide block centred in a rect from 0 to 100 starts at 30; a block larger than the rect sticks out
// evenly when centred.
Rect Text::Place(const Rect& rect, Vec2 block) const {
    float x = rect.x;
    if (HorizontalPart(alignment) == 1) {
        x = rect.Center().x - block.x * 0.5f;
    } else if (HorizontalPart(alignment) == 2) {
        x = rect.XMax() - block.x;
    }
    float y = rect.YMax() - block.y;
    if (VerticalPart(alignment) == 1) {
        y = rect.Center().y - block.y * 0.5f;
    } else if (VerticalPart(alignment) == 2) {
        y = rect.y;
    }
    return {x, y, block.x, block.y};
}

Rect Text::CaretRect(float widthUnits) {
    auto* rt = GetRectTransform();
    Rect rect = rt ? rt->GetRect() : Rect{};
    float scale = CanvasScale();
    TextRasterizer& rasterizer = Rasterizer();
    TextRequest request = MakeRequest(FitSize(rasterizer, rect, scale), scale, rect.width);
    float lineHeight =
        static_cast<float>(rasterizer.LineHeight(request.pixelSize, request.bold)) / scale;
    std::vector<int> widths = rasterizer.LineWidths(request);
    Vec2 block = rasterizer.Measure(request) / scale;
    // With no lines, a block of zero width and one line's height puts the caret where the
    // alignment would place the first character.
    if (widths.empty()) {
        block = {0.0f, lineHeight};
    }
    Rect placed = Place(rect, block);
    float last = widths.empty() ? 0.0f : static_cast<float>(widths.back()) / scale;
    // The block is as wide as its longest line, so the last line is aligned again within it: a
    // last line of 40 in a centred block of 100 starts 30 in, and the caret lands at 70.
    float lineLeft = placed.x;
    if (HorizontalPart(alignment) == 1) {
        lineLeft += (block.x - last) * 0.5f;
    } else if (HorizontalPart(alignment) == 2) {
        lineLeft += block.x - last;
    }
    float lines = widths.empty() ? 1.0f : static_cast<float>(widths.size());
    // Counted down from the top of the block in whole lines, so the caret stands on the last one.
    float bottom = placed.YMax() - lines * lineHeight;
    return {lineLeft + last, bottom, widthUnits, lineHeight};
}

void Text::Draw(UiPainter& painter, const UiNode& node) {
    if (text.empty()) {
        return;
    }
    Color color = DrawColor(node);
    // Leaves before fitting or rasterising, so invisible text costs neither.
    if (color.a <= 0.0f) {
        return;
    }
    float scale = node.scaleFactor;
    TextRequest request = MakeRequest(FitSize(painter.Resources().Rasterizer(), node.rect, scale),
                                      scale, node.rect.width);
    TexturePtr texture = painter.Resources().TextTexture(painter.Backend(), request);
    if (!texture) {
        return;
    }
    // Converting the texture's pixel size back to units draws it at its own size instead of
    // stretching it to the element.
    Vec2 block{static_cast<float>(texture->Width()) / scale,
               static_cast<float>(texture->Height()) / scale};
    painter.DrawTexture(*texture, node.toPixels, Place(node.rect, block), {}, color, true);
}

}  // namespace engine
