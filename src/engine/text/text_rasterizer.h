#pragma once

#include <memory>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/text/text_bitmap.h"
#include "engine/text/text_request.h"

namespace engine {

/// Turns text into pixels. Implementations cache their results, so asking again for an
/// unchanged label costs a lookup, not a rasterisation.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    /// The pixels of `request` (shared with the cache; never null, possibly 0 x 0).
    virtual std::shared_ptr<const TextBitmap> Rasterize(const TextRequest& request) = 0;
    /// Width and height in pixels that Rasterize would produce, without drawing.
    virtual Vec2 Measure(const TextRequest& request) = 0;
    /// Distance in pixels from one line to the next at this size.
    virtual int LineHeight(int pixelSize, bool bold) = 0;
    /// Width in pixels of each line of `request` after wrapping, top to bottom.
    virtual std::vector<int> LineWidths(const TextRequest& request) = 0;
};

}  // namespace engine
