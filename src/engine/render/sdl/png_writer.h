#pragma once

#include <string>

#include "engine/render/render_backend.h"

namespace engine {

/// Writes RGBA8 pictures as PNG files through SDL_image.
class PngWriter {
public:
    /// Writes `image` to `path`; false with a message naming the file in `error` when it cannot.
    static bool Write(const PixelImage& image, const std::string& path, std::string& error);
};

}  // namespace engine
