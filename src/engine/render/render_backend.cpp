/*
 * Looks up one pixel of a read-back picture and scales its bytes to 0..1.
 */
#include "engine/render/render_backend.h"

namespace engine {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color::Clear();
    }
    size_t index =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    // The buffer may hold fewer bytes than width and height promise.
    if (index + 3 >= rgba.size()) {
        return Color::Clear();
    }
    return {rgba[index] / 255.0f, rgba[index + 1] / 255.0f, rgba[index + 2] / 255.0f,
            rgba[index + 3] / 255.0f};
}

}  // namespace engine
