#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/text/text_alignment.h"

namespace engine {

/// What to rasterise: a UTF-8 string at a pixel size, regular or bold, wrapped or not, its
/// lines aligned across the block.
struct TextRequest {
    std::string text;                                    ///< UTF-8; '\n' starts a new line
    int pixelSize = 32;                                  ///< em size in output pixels
    bool bold = false;                                   ///< DejaVu Sans Bold instead of regular
    int wrapWidth = 0;                                   ///< pixels a line may take; 0: no wrapping
    TextAlignment alignment = TextAlignment::UpperLeft;  ///< how lines sit across the block
    Color color = Color::White();                        ///< colour of the glyphs

    bool operator==(const TextRequest&) const = default;

    /// One string naming every field, for caches.
    std::string Key() const;
};

}  // namespace engine
