#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Reads the size of a PNG or SVG file without decoding it: a PNG's pixel size from its
/// header, an SVG's declared size (its width and height, else its view box) in pixels.
class ImageHeader {
public:
    /// Fills `width` and `height` (pixels) from the file; false when the file cannot be read
    /// or is neither a PNG nor an SVG with a size.
    static bool ReadSize(const std::string& path, int& width, int& height);
    /// The declared size of an SVG document's text, in pixels; false when it has none.
    static bool ParseSvgSize(std::string_view document, float& width, float& height);
    /// True when the path names an SVG file (by its extension, any case).
    static bool IsSvg(const std::string& path);
};

}  // namespace engine
