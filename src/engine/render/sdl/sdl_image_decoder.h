#pragma once

#include <string>

#include "engine/render/image_decoder.h"

struct SDL_Surface;

namespace engine {

/// Reads PNG and SVG files through SDL_image.
class SdlImageDecoder : public ImageDecoder {
public:
    /// Decodes through SDL_image (see ImageDecoder).
    bool Decode(const std::string& path, int rasterHeight, PixelImage& out,
                std::string& error) override;
    /// Loads a file into a new SDL surface (the caller frees it); an SVG is rasterised
    /// `rasterHeight` pixels high when > 0, keeping its aspect. Returns null and fills `error`
    /// with a message naming the file when it cannot.
    static SDL_Surface* LoadSurface(const std::string& path, int rasterHeight, std::string& error);
};

}  // namespace engine
