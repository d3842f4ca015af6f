#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// A block of rasterised text: RGBA8 pixels, rows top to bottom, straight (not premultiplied)
/// alpha. The block is as wide as its widest line and as tall as its lines.
struct TextBitmap {
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    int lineCount = 0;          ///< lines after wrapping
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes
};

}  // namespace engine
