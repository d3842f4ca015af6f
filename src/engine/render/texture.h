#pragma once

#include <memory>

namespace engine {

/// A picture a render backend can draw, with its size in pixels. Backends derive from it to
/// keep their own handle; the null backend keeps only the size. Backends hand textures out
/// shared, so that a drawing written down for later can keep its texture alive.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int widthPixels, int heightPixels) : width(widthPixels), height(heightPixels) {}
    virtual ~Texture() = default;
    /// Width in pixels.
    int Width() const { return width; }
    /// Height in pixels.
    int Height() const { return height; }

private:
    int width;
    int height;
};

/// Textures are shared by every renderer that shows them.
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
