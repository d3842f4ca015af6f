#pragma once

#include <string>

#include "engine/render/render_backend.h"

namespace engine {

/// Turns an image file into RGBA8 pixels, for effects that recolour or outline a sprite. The
/// SDL backend has one; without one (the null backend) sprites keep their plain look.
class ImageDecoder {
public:
    /// Decoders are owned through this base.
    virtual ~ImageDecoder() = default;
    /// Decodes a PNG or SVG file (an SVG rasterised `rasterHeight` pixels high when > 0) into
    /// `out`; false with a message naming the file in `error` when it cannot.
    virtual bool Decode(const std::string& path, int rasterHeight, PixelImage& out,
                        std::string& error) = 0;
};

}  // namespace engine
