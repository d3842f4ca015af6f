/*
 * Saves a picture by wrapping its pixels in a temporary SDL surface and handing that to SDL_image,
 * with failures reported through `error`.
 */
#include "engine/render/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool PngWriter::Write(const PixelImage& image, const std::string& path, std::string& error) {
    // Four bytes a pixel: a 2 x 3 picture needs 24. A longer buffer is accepted and its tail
    // ignored.
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < expected) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is looked at, so success and failure both release it.
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write " + path + ": " + IMG_GetError() +
                " (check that the folder exists and can be written)";
        return false;
    }
    return true;
}

}  // namespace engine
