/*
 * Measures a text again with the rasteriser, using the font size and wrap width that its canvas
 * scale gives, and compares the result with its element's rectangle. An empty string means that it
 * fits or that there is nothing to measure.
 */
#pragma once

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_resources.h"

namespace scenario {

// Empty when `text` is drawn inside its element at the size it resolves to; else what runs
// past the edge, for the test's message.
inline std::string Overflow(engine::Text& text) {
    auto* rect = text.GetRectTransform();
    engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (rect == nullptr || canvas == nullptr || text.GetText().empty()) {
        return {};
    }
    const float scale = canvas->ScaleFactor();
    const engine::Rect box = rect->GetRect();
    engine::TextRequest request;
    request.text = text.GetText();
    // The rasteriser works in pixels and the box in canvas units: size 20 at scale 1.5 asks for 30
    // pixels, and the measured block is divided by 1.5 again.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(text.ResolvedFontSize() * scale)));
    request.bold = text.Bold();
    request.wrapWidth =
        text.Wrapping() ? std::max(1, static_cast<int>(std::floor(box.width * scale))) : 0;
    request.alignment = text.Alignment();
    const engine::Vec2 block = engine::UiResources::Of(text.GetGameObject().GetScene().GetWorld())
                                   .Rasterizer()
                                   .Measure(request) /
                               scale;
    // One unit of slack absorbs rounding: a box 100 wide accepts a block up to 101.
    if (block.x <= box.width + 1.0f && block.y <= box.height + 1.0f) {
        return {};
    }
    return "\"" + text.GetText() + "\" takes " + std::to_string(block.x) + " x " +
           std::to_string(block.y) + " in " + std::to_string(box.width) + " x " +
           std::to_string(box.height);
}

}  // namespace scenario
