/*
 * Turns an image file into tightly packed RGBA8 pixels. LoadSurface picks the SDL_image loader,
 * then Decode converts the surface to a single pixel format and copies it out by rows; `out` is
 * left alone unless both steps succeed.
 */
#include "engine/render/sdl/sdl_image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/image_header.h"

namespace engine {

SDL_Surface* SdlImageDecoder::LoadSurface(const std::string& path, int rasterHeight,
                                          std::string& error) {
    SDL_Surface* surface = nullptr;
    if (rasterHeight > 0 && ImageHeader::IsSvg(path)) {
        if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
            // Width 0 lets SDL_image derive the width from the height. The call leaves the file
            // open, hence the close below.
            surface = IMG_LoadSizedSVG_RW(file, 0, rasterHeight);
            SDL_RWclose(file);
        }
    } else {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        error = "cannot read the image " + path + ": " + IMG_GetError();
    }
    return surface;
}

bool SdlImageDecoder::Decode(const std::string& path, int rasterHeight, PixelImage& out,
                             std::string& error) {
    SDL_Surface* loaded = LoadSurface(path, rasterHeight, error);
    if (!loaded) {
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert the image " + path + ": " + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // SDL may pad rows: 3 pixels take 12 bytes, yet `pitch` can be larger, so source and output
    // step by different amounts.
    size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
